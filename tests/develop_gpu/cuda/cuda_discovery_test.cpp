#include <algorithm>
#include <array>

#include "develop_gpu/support/gpu_test.h"
#include "develop_gpu/support/noise_request.h"

namespace pav::test {
namespace {

using CudaDiscovery = GpuTest;

TEST_P(CudaDiscovery, ListsEveryDeviceAndJudgesIt) {
    // The first device has memory enough but too low a version. The other two share a version and
    // differ by one byte of memory: 2,000,000,000 is still too little, 2,000,000,001 is enough.
    Initialize({{1, 3, 4'000'000'000}, {8, 6, 2'000'000'000}, {8, 6, 2'000'000'001}});
    PavGpuSystemInfo summary{};
    PavGetGpuSystemInfo(&summary, nullptr);
    ASSERT_EQ(summary.deviceCount, 3U);
    EXPECT_EQ(summary.driverMajor, 13);
    EXPECT_EQ(summary.driverMinor, 20);
    EXPECT_GE(summary.runtimeMajor, 13);

    std::array<PavGpuInfo, 3> list{};
    PavGetGpuInfoList(list.data(), nullptr);
    EXPECT_STREQ(list[1].name, "Stand-in 1");
    EXPECT_EQ(list[0].versionMajor, 1);
    EXPECT_EQ(list[0].versionMinor, 3);
    EXPECT_EQ((std::array{list[0].usable, list[1].usable, list[2].usable}), (std::array{0U, 0U, 1U}));

    // Bit 3 asks for a fourth device on a machine of three. That is a different error from the one
    // for a device that is there but unusable.
    PavProcessRef ref = nullptr;
    EXPECT_EQ(PavCreateProcessRef(&ref, 0, kPavDevice_CUDA, 1 << 3, kPavProcessType_Develop, 0),
              kPavError_NoDevice);
}

// The kernels are built for 7.5 and later; a driver runs them on no earlier device.
TEST_P(CudaDiscovery, OffersOnlyDevicesThatTheKernelsAreBuiltFor) {
    if (PAV_CUDA_LEAST_ARCHITECTURE != 75) GTEST_SKIP() << "the kernels are built for other devices";
    Initialize({{6, 1}, {7, 0}, {7, 5}, {8, 6}});
    std::array<PavGpuInfo, 4> list{};
    PavGetGpuInfoList(list.data(), nullptr);
    std::array<uint32_t, 4> usable{};
    std::ranges::transform(list, usable.begin(), &PavGpuInfo::usable);
    EXPECT_EQ(usable, (std::array{0U, 0U, 1U, 1U}));

    Initialize({{6, 1}, {7, 0}});
    PavProcessRef ref = nullptr;
    EXPECT_EQ(PavCreateProcessRef(&ref, 0, kPavDevice_CUDA, kFirstGpu, kPavProcessType_Develop, 0),
              kPavError_DeviceNotAvailable);
}

TEST_P(CudaDiscovery, OffersNothingWithoutADriver) {
    probe_->FailCall("cudaGetDeviceCount");
    ASSERT_EQ(PavInitializeSDKWithDevice(kPavDevice_CPU | kPavDevice_CUDA, nullptr), kPavError_None);
    PavProcessRef ref = nullptr;
    EXPECT_EQ(PavCreateProcessRef(&ref, 0, kPavDevice_CUDA, kFirstGpu, kPavProcessType_Develop, 0),
              kPavError_DeviceNotAvailable);

    void* buffer = nullptr;
    // PavAllocate reports the same failed call as a lack of memory, not as a missing device.
    probe_->FailCall("cudaGetDeviceCount");
    EXPECT_EQ(PavAllocate(&buffer, 100, kPavDevice_CUDA), kPavError_OutOfMemory);
}

TEST_P(CudaDiscovery, PageLocksHostMemoryOnlyForASingleDevice) {
    const HostRequest request = NoiseRequest();
    for (const size_t deviceCount : {1, 2}) {
        Initialize(std::vector<TestGpu>(deviceCount));
        void* buffer = nullptr;
        ASSERT_EQ(PavAllocate(&buffer, 100, kPavDevice_CUDA), kPavError_None);
        EXPECT_EQ(PavDeallocate(buffer, kPavDevice_CUDA), kPavError_None);
        GpuProcess().RunQueue({request}, BlankOutput(request).size());
        // The two calls expected on a single device cover both PavAllocate and the run of the
        // queue.
        EXPECT_EQ(std::ranges::count(probe_->TakeCalls(), "cudaHostAlloc"), deviceCount == 1 ? 2 : 0);
    }
}

INSTANTIATE_TEST_SUITE_P(, CudaDiscovery, testing::Values(kPavDevice_CUDA));

}  // namespace
}  // namespace pav::test
