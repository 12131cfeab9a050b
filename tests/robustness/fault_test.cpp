// Every allocation and every thread start of a life cycle fails in turn, one phase of the cycle at a time.

#include <filesystem>
#include <optional>

#include <gtest/gtest.h>

#include "core/error.h"
#include "core/function_ref.h"
#include "core/lut_directory.h"
#include "platform/paths.h"
#include "platform/processor.h"
#include "robustness/busy_requests.h"
#include "robustness/faults.h"
#include "sdk/decompress.h"
#include "support/sdk_host.h"

namespace pav::test {
namespace {

namespace fs = std::filesystem;

constexpr char kFewLuts[] = "few_luts";

/// Runs work under the fault whose turn it is, and gives its result.
using UnderFault = FunctionRef<PavError(FunctionRef<PavError()> work)>;

/// One of the three ways to have a frame. None allocates, so every fault strikes the library.
using FramePath = PavError (*)(const HostProcess& process, const HostRequest& request, Bytes& output);

PavError PlainCall(const HostProcess& process, const HostRequest& request, Bytes& output) {
    uint32_t written = 0;
    return process.GetImage(request, output.data(), output.size(), written);
}

PavError AsynchronousJob(const HostProcess& process, const HostRequest& request, Bytes& output) {
    return GetImageThroughJob(process.Ref(), request, output);
}

constexpr int kMostQueueSteps = 8;

// A failure may leave a frame in the queue; the tag tells it from the one that is waited for.
PavError Queue(const HostProcess& process, const HostRequest& request, Bytes& output) {
    static uint64_t frameTag = 0;
    ++frameTag;
    for (int step = 0; step < kMostQueueSteps; ++step) {
        const PavError enqueued = step == 0 ? process.Enqueue(request, frameTag) : process.EnqueueNothing();
        uint32_t written = 0;
        uint64_t delivered = 0;
        const PavError dequeued =
            PavDequeueImage(process.Ref(), output.data(), output.size(), &written, &delivered);
        PAV_TRY(enqueued);
        if (dequeued != kPavError_FrameNotReady) PAV_TRY(dequeued);
        if (delivered == frameTag) return kPavError_None;
    }
    return kPavError_FrameNotReady;
}

// A failed step can leave behind a frame whose decompression failed too, in the background. As a host would,
// this steps on until the queue is empty, and the frame has reported its failure.
void DrainQueue(const HostProcess& process, Bytes& output) {
    for (int step = 0; step < kMostQueueSteps; ++step) {
        process.EnqueueNothing();
        uint32_t written = 0;
        const PavError result =
            PavDequeueImage(process.Ref(), output.data(), output.size(), &written, nullptr);
        if (result == kPavError_QueueEmpty) return;
    }
}

struct Frame {
    HostRequest request;
    Bytes expected;
};

struct Failure {
    const char* name;
    Resource resource;
    Outage outage;
};

class FaultTest : public testing::TestWithParam<Failure> {
protected:
    // This also builds the tables that are made on first use and then kept, which would pass for leaks.
    static void SetUpTestSuite() {
        const InitializedSdk sdk;
        const HostProcess process;
        const auto develop = [&](const HostRequest& request) {
            const HostImage image = process.GetImage(request);
            EXPECT_EQ(image.result, kPavError_None) << LastErrorText();
            return Frame{request, image.bytes};
        };
        standard_ = develop(PictureRequest(kPavDebayer_Standard, kPavFormat_MovieFrame));
        highQuality_ = develop(PictureRequest(kPavDebayer_HighQuality, kPavFormat_SingleFrame));
        rawSamples_ = develop(RawSamplesRequest());
    }

    void SetUp() override { blocksBefore_ = BlocksInUse(); }

    void TearDown() override {
        if (HasFailure()) return;
        EXPECT_EQ(BlocksInUse(), blocksBefore_);
    }

    /// Repeats `trial` with the fault later each time, until it strikes no more. Gives the requests granted
    /// by then.
    int FailEachInTurn(
        FunctionRef<void(UnderFault)> trial, int (*next)(int) = [](int granted) { return granted + 1; }) {
        const Failure& failure = GetParam();
        for (int granted = 0;; granted = next(granted)) {
            bool struck = false;
            PavError result = kPavError_None;
            trial([&](FunctionRef<PavError()> work) {
                const Fault fault(failure.resource, granted, failure.outage);
                result = work();
                struck = fault.Struck();
                return result;
            });
            EXPECT_TRUE(result == kPavError_None || (struck && Explains(failure.resource, result)))
                << std::hex << result;
            if (HasFailure()) ADD_FAILURE() << "That was with " << granted << " requests granted.";
            if (!struck || HasFailure()) return granted;
        }
    }

    /// Each trial has a new reference, as a reference makes most of its buffers at its first frame.
    int FailFrame(FramePath path, const Frame& frame) {
        return FailEachInTurn([&](UnderFault underFault) {
            const HostProcess process;
            Bytes output(frame.expected.size());
            PlantLastError();
            if (const PavError result = underFault([&] { return path(process, frame.request, output); })) {
                EXPECT_NE(LastErrorText(), kPlantedError) << std::hex << result;
            } else {
                EXPECT_TRUE(output == frame.expected);
            }
            if (path == Queue) DrainQueue(process, output);
            ExpectWorks(process, path, frame);
        });
    }

    static void ExpectWorks(const HostProcess& process, FramePath path, const Frame& frame) {
        Bytes output(frame.expected.size());
        EXPECT_EQ(path(process, frame.request, output), kPavError_None) << LastErrorText();
        EXPECT_TRUE(output == frame.expected);
    }

    static inline Frame standard_, highQuality_, rawSamples_;

private:
    // The decoder does not say why it fails, so its lack of memory is an internal failure too.
    static bool Explains(Resource resource, PavError result) {
        return result == kPavError_Internal ||
               (resource == Resource::kMemory && result == kPavError_OutOfMemory);
    }

    int64_t blocksBefore_ = 0;
};

// Each trial is the next request after the failure before it. Most of the requests are for the LUTs, and come
// after the slow work on the curves. Here they are only sampled; the next test has them all.
TEST_P(FaultTest, Initialisation) {
    const auto next = [](int granted) { return granted + (granted < 64 + ProcessorCount() ? 1 : 97); };
    FailEachInTurn(
        [](UnderFault underFault) {
            if (underFault([] { return PavInitializeSDK(); }) == kPavError_None) {
                ExpectWorks(HostProcess(), PlainCall, standard_);
            }
        },
        next);
    PavTerminateSDK();
}

TEST_P(FaultTest, ReadingOfTheLuts) {
    const InitializedSdk sdk;
    const HostProcess process;
    const fs::path folder = PavGetModulePath(kFewLuts) / kLutFolderName;
    fs::create_directories(folder);
    for (const fs::path& file : fs::directory_iterator(PavGetModulePath(kLutFolderName))) {
        if (!file.filename().string().starts_with("TolvanGamut_OrsanLog2-to-BT709_BT709")) continue;
        fs::copy_file(file, folder / file.filename(), fs::copy_options::skip_existing);
    }
    const auto read = [] { return PavSetLUTsDirectory(kFewLuts, kPavPath_RelativeToLibrary); };
    FailEachInTurn([&](UnderFault underFault) {
        if (underFault(read) == kPavError_None) return ExpectWorks(process, PlainCall, standard_);
        EXPECT_EQ(read(), kPavError_None);
    });
    fs::remove_all(folder.parent_path());
}

// The end of initialisation, and all of a repeated one, which only looks for devices: a search that fails
// leaves the CPU working.
TEST_P(FaultTest, SearchForDevices) {
    const InitializedSdk sdk;
    FailEachInTurn([](UnderFault underFault) {
        EXPECT_EQ(underFault([] { return PavInitializeSDK(); }), kPavError_None) << LastErrorText();
        ExpectWorks(HostProcess(), PlainCall, standard_);
        EXPECT_EQ(PavInitializeSDK(), kPavError_None);
    });
}

// The library's decoder keeps its memory from frame to frame, so each trial loads one of its own.
TEST_P(FaultTest, FirstFrameOfTheDecoder) {
    const FrameDescription frame;
    const auto params = std::bit_cast<CodecParams>(PavCodecParams{
        .width = frame.MosaicWidth(), .height = frame.StoredHeight(), .tileCount = kTilesPerFrame});
    FailEachInTurn([&](UnderFault underFault) {
        const std::shared_ptr<DecoderLibrary> decoder = DecoderLibrary::PavLoadDecoder();
        const auto open = [&] {
            const bool opened = DecodeHandle().Open(decoder, params, 1, standard_.request.data) ==
                                DecodeHandle::Refusal::kNone;
            return opened ? kPavError_None : kPavError_Internal;
        };
        underFault(open);
        EXPECT_EQ(open(), kPavError_None);
    });
}

TEST_P(FaultTest, CreationOfAReference) {
    const InitializedSdk sdk;
    const int requests = FailEachInTurn([](UnderFault underFault) {
        PavProcessRef ref = nullptr;
        const PavError result = underFault([&] {
            return PavCreateProcessRef(&ref, 1, kPavDevice_CPU, 0, kPavProcessType_DecompressAndDevelop,
                                       kPavSizeClass_OnDemand);
        });
        EXPECT_EQ(ref != nullptr, result == kPavError_None);
        PavReleaseProcessRef(ref);
        ExpectWorks(HostProcess(), PlainCall, standard_);
    });
    EXPECT_GT(requests, 0);
}

TEST_P(FaultTest, PlainFrames) {
    const InitializedSdk sdk;
    FailFrame(PlainCall, standard_);
    FailFrame(PlainCall, highQuality_);
}

TEST_P(FaultTest, AsynchronousFrames) {
    const InitializedSdk sdk;
    EXPECT_GT(FailFrame(AsynchronousJob, rawSamples_), 0);
}

TEST_P(FaultTest, QueuedFrames) {
    const InitializedSdk sdk;
    EXPECT_GT(FailFrame(Queue, standard_), 0);
    EXPECT_GT(FailFrame(Queue, highQuality_), 0);
}

TEST_P(FaultTest, ReleaseAndTerminationNeedNothing) {
    const InitializedSdk sdk;
    auto process = std::make_optional<HostProcess>();
    ExpectWorks(*process, AsynchronousJob, rawSamples_);
    ExpectWorks(*process, Queue, highQuality_);
    ASSERT_EQ(process->Enqueue(standard_.request, 0), kPavError_None);

    const Fault fault(GetParam().resource, 0, GetParam().outage);
    process.reset();
    PavTerminateSDK();
}

INSTANTIATE_TEST_SUITE_P(, FaultTest,
                         testing::Values(Failure{"OneAllocation", Resource::kMemory, Outage::kOnce},
                                         Failure{"AllMemory", Resource::kMemory, Outage::kLasting},
                                         Failure{"OneThread", Resource::kThread, Outage::kOnce}),
                         [](const auto& each) { return each.param.name; });

}  // namespace
}  // namespace pav::test
