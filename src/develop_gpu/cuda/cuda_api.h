#pragma once

#include <optional>

#include <cuda_runtime_api.h>

// clang-format off
#define PAV_CUDA_FUNCTIONS(X)    \
    X(cudaDriverGetVersion)      \
    X(cudaRuntimeGetVersion)     \
    X(cudaGetDeviceCount)        \
    X(cudaGetDeviceProperties)   \
    X(cudaSetDevice)             \
    X(cudaGetLastError)          \
    X(cudaStreamCreate)          \
    X(cudaStreamSynchronize)     \
    X(cudaStreamDestroy)         \
    X(cudaMalloc)                \
    X(cudaFree)                  \
    X(cudaHostAlloc)             \
    X(cudaFreeHost)              \
    X(cudaMemcpyAsync)           \
    X(cudaLibraryLoadData)       \
    X(cudaLibraryGetKernel)      \
    X(cudaLibraryUnload)         \
    X(cudaLaunchKernel)
// clang-format on

namespace pav {

/// The functions of the CUDA runtime that the library calls.
struct CudaApi {
#define PAV_DECLARE(name) decltype(&::name) name = nullptr;  // NOLINT(bugprone-macro-parentheses)
    PAV_CUDA_FUNCTIONS(PAV_DECLARE)
#undef PAV_DECLARE

    /// The runtime also notes a failure for the thread; it is taken away, lest the host mistake it for its
    /// own.
    bool Succeeded(cudaError_t result) const;

    /// Nothing when there is no driver.
    std::optional<int> DeviceCount() const;
};

/// Opens the runtime of the toolkit's major version. It stays loaded, since the host may hold memory of it.
std::optional<CudaApi> OpenCudaApi();

}  // namespace pav
