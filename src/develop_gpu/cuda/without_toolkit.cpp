// A library built without the CUDA toolkit behaves as on a machine without a CUDA driver.

#include "develop_gpu/cuda/cuda_back_end.h"
#include "develop_gpu/gpu_system.h"

namespace pav {

GpuBackEnd CudaDiscover() {
    return {};
}

PavError CudaHostAllocate(void**, size_t) {
    return kPavError_OutOfMemory;
}

void CudaHostDeallocate(void*) {}

}  // namespace pav
