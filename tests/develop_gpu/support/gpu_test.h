#pragma once

#include "develop_gpu/support/test_gpus.h"
#include "support/sdk_host.h"

namespace pav::test {

/// The gpuMask of each test device, and of both.
inline constexpr uint32_t kFirstGpu = 1;
inline constexpr uint32_t kSecondGpu = 2;
inline constexpr uint32_t kBothGpus = kFirstGpu | kSecondGpu;

/// A fixture in which the shipped library is initialised with two GPUs of the parameter's kind. A test fails
/// if it leaves a device object behind, or if the runtime had to refuse a call.
class GpuTest : public testing::TestWithParam<uint32_t> {
public:
    static void TearDownTestSuite() { PavTerminateSDK(); }

protected:
    void SetUp() override {
        Initialize({TestGpu{}, TestGpu{}}, &openCL_);
        PavGpuSystemInfo found{};
        PavGetGpuSystemInfoWithDevice(&found, GetParam());
        ASSERT_EQ(found.deviceCount, 2U);
    }

    // Initialising for the CPU alone lets go of the GPUs and keeps the tables, which take long to build.
    void TearDown() override {
        EXPECT_EQ(PavInitializeSDKWithDevice(kPavDevice_CPU, nullptr), kPavError_None);
        EXPECT_EQ(probe_->LiveObjects(), 0);
        EXPECT_EQ(probe_->TakeMisuses(), std::vector<std::string>());
    }

    void Initialize(const std::vector<TestGpu>& devices, tagPavOpenCLContext* context = nullptr) {
        probe_ = &OfferGpus(GetParam(), devices);
        ASSERT_EQ(PavInitializeSDKWithDevice(kPavDevice_CPU | GetParam(), context), kPavError_None);
    }

    static HostProcess GpuProcess(uint32_t gpuMask = kFirstGpu,
                                  uint32_t processType = kPavProcessType_DecompressAndDevelop,
                                  uint32_t sizeClass = kPavSizeClass_OnDemand) {
        return HostProcess(processType, GetParam(), gpuMask, sizeClass);
    }

    static bool OnCuda() { return GetParam() == kPavDevice_CUDA; }

    GpuProbe* probe_ = nullptr;
    /// As the library filled it in.
    tagPavOpenCLContext openCL_{};
};

}  // namespace pav::test
