/*
 * Runs a GPU operation undisturbed to record the runtime calls it makes, then repeats it with one
 * recorded call at a time set to fail. Depending on the test, it checks the error code, the error
 * text, the count of live objects and the next result. Taking the probe's calls empties its
 * record, so a test discards earlier calls just before the operation it measures. A failure is
 * planned by function name and by how many calls of it to let through, counted from the moment of
 * planning, so other work must not come between the plan and the operation.
 */
#include <algorithm>
#include <map>
#include <optional>

#include "develop_gpu/support/gpu_test.h"
#include "develop_gpu/support/noise_request.h"

namespace pav::test {
namespace {

// One call of a run: the function, and how many calls of it come before and after.
struct Call {
    std::string function;
    int before;
    int after;

    // Device memory only: a failed cudaHostAlloc does not count here and keeps the default code of
    // the tests that ask this.
    bool Allocates() const { return function == "cudaMalloc" || function == "clCreateBuffer"; }
    bool MadeOnlyOnce() const {
        return Allocates() || function == "cudaHostAlloc" || function == "clCreateKernel";
    }
};

std::ostream& operator<<(std::ostream& out, const Call& call) {
    return out << call.function << " after " << call.before << " others";
}

class RuntimeFailure : public GpuTest {
protected:
    // As `few` this leaves out nothing until a function has been called more than 2000 times.
    static constexpr int kAll = 1000;

    // The calls since the last time. Of a function that was called often, only the first and the last few.
    std::vector<Call> TakeCalls(int few) const {
        // Only counts are kept, so the calls come out sorted by function name, not in the order
        // they were made.
        std::map<std::string, int> counts;
        for (const std::string& function : probe_->TakeCalls()) ++counts[function];
        std::vector<Call> calls;
        for (const auto& [function, count] : counts) {
            for (int i = 0; i < count; ++i) {
                // Of five calls with few = 1 this keeps i = 0 (before 0, after 4) and i = 4
                // (before 4, after 0). A single call meets both conditions but is added once.
                if (i < few || i >= count - few) calls.push_back({function, i, count - 1 - i});
            }
        }
        // With no calls the loops of the tests would pass without having tested anything.
        EXPECT_FALSE(calls.empty());
        return calls;
    }

    void Fail(const Call& call) const { probe_->FailCall(call.function, call.before); }

    // One that will make the call again: `used`, since a new one takes long, or else a new one in `fresh`.
    static const HostProcess& ProcessFor(const Call& call, const HostProcess& used,
                                         std::optional<HostProcess>& fresh) {
        if (!call.MadeOnlyOnce()) return used;
        // `fresh` owns the new process, so the reference holds only as long as the caller keeps
        // `fresh` as it is.
        return fresh.emplace(kPavProcessType_DecompressAndDevelop, GetParam(), kFirstGpu);
    }
};

TEST_P(RuntimeFailure, NeverFailsInitialisation) {
    Initialize({TestGpu{}});
    for (const Call& call : TakeCalls(8)) {
        SCOPED_TRACE(call);
        // Goes back to the CPU alone, which must leave no GPU objects, so that the initialisation
        // below starts from nothing.
        PavInitializeSDKWithDevice(kPavDevice_CPU, nullptr);
        EXPECT_EQ(probe_->LiveObjects(), 0);
        Fail(call);
        EXPECT_EQ(PavInitializeSDKWithDevice(kPavDevice_CPU | GetParam(), nullptr), kPavError_None);
    }
}

TEST_P(RuntimeFailure, EndsTheCreationOfAReference) {
    constexpr int kClassBuffers = 5;
    probe_->TakeCalls();
    // Stays alive through the loop, so `objects` includes what it holds and a failed creation has
    // to return to exactly that count.
    const HostProcess undisturbed = GpuProcess(kFirstGpu, kPavProcessType_Develop, kPavSizeClass_4K);
    const int objects = probe_->LiveObjects();

    for (const Call& call : TakeCalls(1)) {
        SCOPED_TRACE(call);
        PavError expected = kPavError_GpuCallFailed;
        if (call.function == "cudaSetDevice") expected = kPavError_DeviceNotAvailable;
        // On CUDA only the last five allocations report a lack of memory. Of eight, the first has
        // after = 7 and expects kPavError_GpuCallFailed, the last has after = 0 and expects
        // kPavError_OutOfMemory.
        if (call.Allocates() && (call.after < kClassBuffers || !OnCuda())) expected = kPavError_OutOfMemory;
        Fail(call);
        // If this text is still there afterwards, the failure did not set one of its own.
        PlantLastError();
        PavProcessRef ref = nullptr;
        EXPECT_EQ(
            PavCreateProcessRef(&ref, 0, GetParam(), kFirstGpu, kPavProcessType_Develop, kPavSizeClass_4K),
            expected);
        EXPECT_NE(LastErrorText(), kPlantedError);
        EXPECT_EQ(ref, nullptr);
        EXPECT_EQ(probe_->LiveObjects(), objects);
    }
}

TEST_P(RuntimeFailure, FailsOneFrameAndNotTheNext) {
    const HostRequest request = NoiseRequest();
    const HostProcess undisturbed = GpuProcess();
    probe_->TakeCalls();
    const Bytes picture = Picture(undisturbed, request);

    for (const Call& call : TakeCalls(1)) {
        SCOPED_TRACE(call);
        PavError expected = kPavError_Internal;
        if (call.function == "cudaSetDevice") expected = kPavError_DeviceNotAvailable;
        // The first allocation of a frame has before = 0 and keeps kPavError_Internal.
        if (call.Allocates() && call.before > 0) expected = kPavError_OutOfMemory;
        std::optional<HostProcess> fresh;
        const HostProcess& process = ProcessFor(call, undisturbed, fresh);
        // Has to follow ProcessFor: the calls that create a fresh process would otherwise use up
        // the planned failure.
        Fail(call);
        PlantLastError();
        Bytes output = BlankOutput(request);
        // Not 0, so that the check below proves that the failing call reset it.
        uint32_t written = 1;
        EXPECT_EQ(process.GetImage(request, output.data(), output.size(), written), expected);
        EXPECT_NE(LastErrorText(), kPlantedError);
        EXPECT_EQ(written, 0U);
        EXPECT_TRUE(Picture(process, request) == picture);
    }
}

TEST_P(RuntimeFailure, OfEitherDeviceFailsASharedFrame) {
    const HostRequest request = NoiseRequest();
    const HostProcess process = GpuProcess(kBothGpus);
    const Bytes picture = Picture(process, request);
    probe_->TakeCalls();
    // The picture before has already made the calls that are made only once. This one records what
    // a repeated frame needs, so the loop can do without fresh processes.
    Picture(process, request);

    for (const Call& call : TakeCalls(kAll)) {
        SCOPED_TRACE(call);
        Fail(call);
        PlantLastError();
        Bytes output = BlankOutput(request);
        uint32_t written = 0;
        EXPECT_EQ(process.GetImage(request, output.data(), output.size(), written),
                  call.function == "cudaSetDevice" ? kPavError_DeviceNotAvailable : kPavError_Internal);
        EXPECT_NE(LastErrorText(), kPlantedError);
        EXPECT_TRUE(Picture(process, request) == picture);
    }
}

TEST_P(RuntimeFailure, InTheQueueComesOutInPlaceOfItsFrame) {
    Initialize({TestGpu{}});
    std::vector<HostRequest> requests;
    // Each frame has its own seed, so frames that change places do not match the undisturbed ones.
    for (const uint32_t seed : {1, 2, 3, 4})
        requests.push_back(NoiseRequest({}, kPavDataType_PAVDecompressed, seed));
    const size_t capacity = BlankOutput(requests.front()).size();
    const HostProcess first = GpuProcess();
    probe_->TakeCalls();
    const std::vector<HostImage> undisturbed = first.RunQueue(requests, capacity);
    const std::map<std::string, PavError> otherCodes = {{"cudaSetDevice", kPavError_DeviceNotAvailable},
                                                        {"cudaHostAlloc", kPavError_OutOfMemory},
                                                        {"clFinish", kPavError_GpuCallFailed}};

    for (const Call& call : TakeCalls(1)) {
        SCOPED_TRACE(call);
        std::optional<HostProcess> fresh;
        const HostProcess& process = ProcessFor(call, first, fresh);
        Fail(call);
        const std::vector<HostImage> frames = process.RunQueue(requests, capacity);
        ASSERT_EQ(frames.size(), requests.size());
        int failures = 0;
        for (size_t i = 0; i < frames.size(); ++i) {
            if (frames[i].result == kPavError_None) {
                EXPECT_TRUE(frames[i].bytes == undisturbed[i].bytes);
                continue;
            }
            ++failures;
            EXPECT_EQ(frames[i].result,
                      otherCodes.contains(call.function) ? otherCodes.at(call.function) : kPavError_Internal);
        }
        // Selecting the device serves every frame of its step.
        EXPECT_EQ(call.function == "cudaSetDevice" ? std::min(failures, 1) : failures, 1);
    }
}

TEST_P(RuntimeFailure, DoesNotStopARelease) {
    const int objects = probe_->LiveObjects();
    const auto useAndRelease = [](const auto& beforeRelease) {
        const HostProcess process = GpuProcess();
        Picture(process, NoiseRequest());
        // The process is released when this lambda returns, so what is taken or planned here
        // separates the calls of the release from those of the frame.
        beforeRelease();
    };
    useAndRelease([&] { probe_->TakeCalls(); });
    for (const Call& call : TakeCalls(1)) {
        useAndRelease([&] { Fail(call); });
        EXPECT_EQ(probe_->LiveObjects(), objects) << call;
    }
}

PAV_INSTANTIATE_FOR_GPUS(RuntimeFailure);

}  // namespace
}  // namespace pav::test
