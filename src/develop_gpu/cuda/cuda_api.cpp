/*
 * Loads the CUDA runtime while the program runs and binds the listed functions into a table. A
 * single missing name gives no table at all, and the library is pinned only once every name is
 * bound.
 */
#include "develop_gpu/cuda/cuda_api.h"

#include "platform/shared_library.h"

namespace pav {

bool CudaApi::Succeeded(cudaError_t result) const {
    if (result != cudaSuccess) cudaGetLastError();
    return result == cudaSuccess;
}

std::optional<int> CudaApi::DeviceCount() const {
    int count = 0;
    if (!Succeeded(cudaGetDeviceCount(&count))) return std::nullopt;
    return count;
}

std::optional<CudaApi> OpenCudaApi() {
    SharedLibrary library(CudaRuntimeLibraryName(CUDART_VERSION / 1000));
    if (!library) return std::nullopt;
    CudaApi api;
#define PAV_BIND(name) \
    if (!library.Bind(api.name, #name)) return std::nullopt;
    PAV_CUDA_FUNCTIONS(PAV_BIND)
#undef PAV_BIND
    library.KeepLoaded();
    return api;
}

}  // namespace pav
