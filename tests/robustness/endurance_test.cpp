#include <algorithm>
#include <array>
#include <chrono>
#include <ranges>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "core/function_ref.h"
#include "core/worker_pool.h"
#include "platform/paths.h"
#include "platform/processor.h"
#include "platform/shared_library.h"
#include "robustness/busy_requests.h"
#include "robustness/usage.h"
#include "support/sdk_host.h"

namespace pav::test {
namespace {

// A leak grows in every round. A worker's buffers grow to the largest piece of work that it has been dealt,
// and under load a worker may wait many frames for that, so the rounds go on until each measure has had a
// level round.
constexpr int kLeastRounds = 5;
constexpr int kMostRounds = 15;

struct Measure {
    const char* name;
    int64_t Usage::*amount;
    int64_t slack;  ///< for a round
};

constexpr Measure kMeasures[] = {
    {"heap", &Usage::heapBytes, 300}, {"address space", &Usage::addressSpace, 20'000'000},
    {"threads", &Usage::threads, 0},  {"handles", &Usage::handles, 0},
    {"modules", &Usage::modules, 0},
};
constexpr size_t kMeasureCount = std::size(kMeasures);

// The system may list a thread for a moment after it was joined.
Usage SettledUsage() {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    return MeasureUsage();
}

void ExpectLevelOverRounds(FunctionRef<void()> round) {
    Usage before = SettledUsage();
    for (const Measure& measure : kMeasures) EXPECT_GT(before.*measure.amount, 0) << measure.name;

    std::array<std::vector<int64_t>, kMeasureCount> growth;
    const auto level = [&](size_t i) { return std::ranges::min(growth[i]) <= kMeasures[i].slack; };
    for (int rounds = 1; rounds <= kMostRounds; ++rounds) {
        ASSERT_NO_FATAL_FAILURE(round());
        const Usage after = SettledUsage();
        for (size_t i = 0; i < kMeasureCount; ++i) {
            growth[i].push_back(after.*kMeasures[i].amount - before.*kMeasures[i].amount);
        }
        before = after;
        if (rounds >= kLeastRounds &&
            std::ranges::all_of(std::views::iota(size_t{0}, kMeasureCount), level)) {
            return;
        }
    }
    for (size_t i = 0; i < kMeasureCount; ++i) {
        EXPECT_TRUE(level(i)) << kMeasures[i].name << " grew in every round, by at least "
                              << std::ranges::min(growth[i]) << "; " << kMeasures[i].slack << " is allowed";
    }
}

#define PAV_CALL(library, name, ...)                      \
    do {                                                  \
        decltype(&name) function = nullptr;               \
        ASSERT_TRUE((library).Bind(function, #name));     \
        ASSERT_EQ(function(__VA_ARGS__), kPavError_None); \
    } while (false)

void LoadDevelopAndUnload(const HostRequest& request) {
    const SharedLibrary library(HostExecutablePath(LibraryFileName("PavSdk")));
    PavProcessRef ref = nullptr;
    Bytes output(1 << 16);
    uint32_t written = 0;
    PAV_CALL(library, PavInitializeSDKWithDevice, kPavDevice_CPU, nullptr);
    PAV_CALL(library, PavCreateProcessRef, &ref, 1, kPavDevice_CPU, 0, kPavProcessType_DecompressAndDevelop,
             kPavSizeClass_OnDemand);
    PAV_CALL(library, PavGetImage, ref, output.data(), output.size(), &written, 16, 3, 0, kPavSequence_RGB,
             request.data.data(), request.data.size(), &request.devParam, &request.resParam,
             request.header.data(), request.header.size());
    PAV_CALL(library, PavReleaseProcessRef, ref);
    PAV_CALL(library, PavTerminateSDK, );
}

class Endurance : public testing::Test {
protected:
    // A resize starts threads of its own, over which Wine would take minutes.
    Endurance() {
        for (HostRequest& request : requests_) request.resParam.downscale = kPavDownscaleNone;
    }

    std::vector<HostRequest> requests_ = {PictureRequest(kPavDebayer_Standard, kPavFormat_MovieFrame),
                                          PictureRequest(kPavDebayer_HighQuality, kPavFormat_SingleFrame)};
};

TEST_F(Endurance, AHundredLoadsLeaveEverythingLevel) {
    const int64_t modules = MeasureUsage().modules;
    for (const HostRequest& request : requests_) LoadDevelopAndUnload(request);
    EXPECT_EQ(MeasureUsage().modules, modules + kModulesThatStay);

    ExpectLevelOverRounds([&] {
        for (int cycle = 0; cycle < 20; ++cycle) LoadDevelopAndUnload(requests_[cycle % 2]);
    });
}

TEST_F(Endurance, AThousandQueuedFramesLeaveEverythingLevel) {
    const InitializedSdk sdk;
    const HostProcess process;
    const std::array expected = {process.GetImage(requests_[0]).bytes, process.GetImage(requests_[1]).bytes};
    const auto runQueue = [&](size_t frames) {
        std::vector<HostRequest> requests;
        for (size_t i = 0; i < frames; ++i) requests.push_back(requests_[i % 2]);
        const std::vector<HostImage> images = process.RunQueue(requests, expected[0].size());
        ASSERT_EQ(images.size(), frames);
        for (size_t i = 0; i < frames; ++i) {
            ASSERT_TRUE(images[i].frameTag == i + 1 && images[i].bytes == expected[i % 2]) << "frame " << i;
        }
    };
    runQueue(50);
    ExpectLevelOverRounds([&] { runQueue(200); });
}

// A reference parks W - 1 workers for a developer, and a decode pool of 3 and a copy pool of W - 1 for each
// of the three job slots; the queue adds the decode pools of its other frames in flight. A frame's own
// threads are gone when its call returns.
TEST(Threads, AReferenceHoldsItsWorkersUntilItIsReleased) {
    const InitializedSdk sdk;
    const int64_t workers = DefaultWorkerCount();
    const int64_t decoders = 3 * (3 + workers - 1);
    const int64_t slots = ProcessorCount() >= 13 ? 5 : 3;
    const struct {
        uint32_t processType;
        int64_t held;
        int64_t queued;
    } cases[] = {
        {kPavProcessType_Develop, workers - 1, 0},
        {kPavProcessType_Decompress, decoders, 3 * (slots - 3)},
        {kPavProcessType_DecompressDeep, decoders, 3 * 2},
        {kPavProcessType_DecompressAndDevelop, workers - 1 + decoders, 3 * (slots - 3)},
    };
    const HostRequest raw = RawSamplesRequest();
    const HostRequest picture = PictureRequest(kPavDebayer_Standard, kPavFormat_MovieFrame);
    for (const auto& [processType, held, queued] : cases) {
        SCOPED_TRACE(processType);
        const int64_t before = SettledUsage().threads;
        {
            const HostProcess process(processType);
            EXPECT_EQ(MeasureUsage().threads - before, held);
            if ((processType & kPavProcessType_Decompress) != 0) {
                ASSERT_EQ(process.GetImage(raw).result, kPavError_None);
            }
            if (processType == kPavProcessType_DecompressAndDevelop) {
                ASSERT_EQ(process.GetImage(picture).result, kPavError_None);
            }
            ASSERT_EQ(process.EnqueueNothing(), kPavError_None);
            EXPECT_EQ(process.Dequeue(0).result, kPavError_QueueEmpty);
            EXPECT_EQ(SettledUsage().threads - before, held + queued);
        }
        EXPECT_EQ(SettledUsage().threads, before);
    }
}

}  // namespace
}  // namespace pav::test
