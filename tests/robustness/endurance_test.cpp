#include <algorithm>
#include <array>
#include <chrono>
#include <thread>

#include <gtest/gtest.h>

#include "core/function_ref.h"
#include "platform/paths.h"
#include "platform/shared_library.h"
#include "robustness/busy_requests.h"
#include "robustness/usage.h"
#include "support/sdk_host.h"

namespace pav::test {
namespace {

constexpr int kRounds = 5;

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

// The system may list a thread for a moment after it was joined.
Usage SettledUsage() {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    return MeasureUsage();
}

/// A cache or a worker's buffer is filled once, at a moment that depends on timing. A leak grows in every
/// round, so it is the least growth that is judged.
void ExpectLevelOverRounds(FunctionRef<void()> round) {
    std::array<Usage, kRounds + 1> usage = {SettledUsage()};
    for (int i = 1; i <= kRounds; ++i) {
        ASSERT_NO_FATAL_FAILURE(round());
        usage[i] = SettledUsage();
    }
    for (const Measure& measure : kMeasures) {
        std::array<int64_t, kRounds> growth{};
        for (int i = 0; i < kRounds; ++i) growth[i] = usage[i + 1].*measure.amount - usage[i].*measure.amount;
        EXPECT_GT(usage[0].*measure.amount, 0) << measure.name;
        EXPECT_LE(std::ranges::min(growth), measure.slack) << measure.name;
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
        for (int cycle = 0; cycle < 100 / kRounds; ++cycle) LoadDevelopAndUnload(requests_[cycle % 2]);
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
    ExpectLevelOverRounds([&] { runQueue(1000 / kRounds); });
}

}  // namespace
}  // namespace pav::test
