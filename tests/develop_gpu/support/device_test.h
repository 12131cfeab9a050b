#pragma once

#include <memory>

#include "develop_gpu/cuda/cuda_back_end.h"
#include "develop_gpu/opencl/ocl_back_end.h"
#include "develop_gpu/support/test_gpus.h"
#include "platform/paths.h"

namespace pav::test {

/// A fixture with one device, for tests that link pav_develop_gpu and launch kernels or chains themselves.
class DeviceTest : public testing::TestWithParam<uint32_t> {
protected:
    void SetUp() override {
        probe_ = &OfferGpus(GetParam(), {TestGpu{}});
        const GpuBackEnd backEnd = GetParam() == kPavDevice_CUDA
                                       ? CudaDiscover()
                                       : OclDiscover(OpenOclApi().value(), nullptr, PavGetModulePath(""));
        ASSERT_EQ(backEnd.devices.size(), 1U);
        ASSERT_EQ(backEnd.openDevice(0, device_), kPavError_None);
    }

    GpuProbe* probe_ = nullptr;
    std::unique_ptr<GpuDevice> device_;
};

}  // namespace pav::test
