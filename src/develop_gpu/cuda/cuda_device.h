#pragma once

#include <memory>

#include "develop_gpu/cuda/cuda_api.h"
#include "develop_gpu/gpu_device.h"

namespace pav {

/// Page-locked host memory lets copies run beside the kernels. It is used only with a single device.
constexpr bool PageLocksHostMemory(int deviceCount) {
    return deviceCount == 1;
}

/// Selects device `index` of `deviceCount`, makes its streams and loads the device programs.
PavError CudaSetupContext(const CudaApi& api, int index, int deviceCount, std::unique_ptr<GpuDevice>& device);

}  // namespace pav
