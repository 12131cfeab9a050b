#include "develop_gpu/gpu_system.h"

namespace pav {

std::unique_ptr<GpuSystem> GpuSystem::PavDiscoverDevices(uint32_t, tagPavOpenCLContext*) {
    return nullptr;
}

PavError CudaHostAllocate(void**, size_t) {
    return kPavError_OutOfMemory;
}

void CudaHostDeallocate(void*) {}

PavError PavCheckGpuSpec(uint32_t&) {
    return kPavError_GpuCallFailed;
}

}  // namespace pav
