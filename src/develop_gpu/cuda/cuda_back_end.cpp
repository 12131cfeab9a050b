/*
 * Lists the CUDA devices with their versions and usability, and gives out and takes back host
 * buffers. Discovery opens the API once and keeps a copy of it in the openDevice callback, so a
 * device can be set up after discovery has returned. The two host buffer functions open the API
 * anew on each call and share one rule on the device count, which decides how a buffer is made and
 * so how it has to be freed.
 */
#include "develop_gpu/cuda/cuda_back_end.h"

#include <algorithm>
#include <cstdlib>

#include "core/error.h"
#include "develop_gpu/cuda/cuda_device.h"
#include "develop_gpu/gpu_system.h"

namespace pav {
namespace {

// Ten times the major plus the minor: the lowest capability that the fat binaries hold code for. The driver
// compiles theirs for any later one, but none of it runs on an earlier one.
constexpr int kLeastComputeCapability = PAV_CUDA_LEAST_ARCHITECTURE;

PavGpuSystemInfo CudaGetDeviceList(const CudaApi& api) {
    const std::optional<int> count = api.DeviceCount();
    if (!count) return {};
    int driver = 0;
    int runtime = 0;
    api.Succeeded(api.cudaDriverGetVersion(&driver));
    api.Succeeded(api.cudaRuntimeGetVersion(&runtime));
    // A version of 12040 gives major 12 and minor 40. A failed version query does not stop the
    // listing.
    return {.deviceCount = static_cast<uint32_t>(*count),
            .driverMajor = static_cast<uint8_t>(driver / 1000),
            .driverMinor = static_cast<uint8_t>(driver % 100),
            .runtimeMajor = static_cast<uint8_t>(runtime / 1000),
            .runtimeMinor = static_cast<uint8_t>(runtime % 100)};
}

PavGpuInfo CudaGetDeviceInfo(const CudaApi& api, int index) {
    PavGpuInfo info{};
    cudaDeviceProp properties{};
    if (!api.Succeeded(api.cudaGetDeviceProperties(&properties, index))) return info;
    // The last byte keeps its initial zero, so a name that fills the field still ends.
    std::copy_n(properties.name, sizeof(info.name) - 1, info.name);
    info.versionMajor = static_cast<uint8_t>(properties.major);
    info.versionMinor = static_cast<uint8_t>(properties.minor);
    const int capability = properties.major * 10 + properties.minor;
    info.usable = capability >= kLeastComputeCapability && properties.totalGlobalMem > kLeastGpuMemory;
    return info;
}

}  // namespace

GpuBackEnd CudaDiscover() {
    const std::optional<CudaApi> api = OpenCudaApi();
    if (!api) return {};
    GpuBackEnd found = {.summary = CudaGetDeviceList(*api)};
    const int count = static_cast<int>(found.summary.deviceCount);
    // Every index gets an entry, even when its query fails or the device is unusable, so that a
    // place in the list is also the CUDA index that openDevice takes.
    for (int index = 0; index < count; ++index) found.devices.push_back(CudaGetDeviceInfo(*api, index));
    found.openDevice = [api = *api, count](uint32_t index, std::unique_ptr<GpuDevice>& device) {
        return CudaSetupContext(api, static_cast<int>(index), count, device);
    };
    return found;
}

PavError CudaHostAllocate(void** buffer, size_t bytes) {
    if (buffer == nullptr) return kPavError_NullPointer;
    *buffer = nullptr;
    const std::optional<CudaApi> api = OpenCudaApi();
    const std::optional<int> count = api ? api->DeviceCount() : std::nullopt;
    if (!count) return kPavError_OutOfMemory;
    if (PageLocksHostMemory(*count)) {
        api->Succeeded(api->cudaHostAlloc(buffer, bytes, cudaHostAllocDefault));
    } else {
        *buffer = std::malloc(bytes);
    }
    return *buffer != nullptr ? kPavError_None : kPavError_OutOfMemory;
}

void CudaHostDeallocate(void* buffer) {
    const std::optional<CudaApi> api = OpenCudaApi();
    const std::optional<int> count = api ? api->DeviceCount() : std::nullopt;
    if (!count) return;
    // Has to choose as CudaHostAllocate did. Nothing in the buffer tells how it was made, so both
    // derive it from the device count.
    if (PageLocksHostMemory(*count)) {
        api->Succeeded(api->cudaFreeHost(buffer));
    } else {
        std::free(buffer);
    }
}

}  // namespace pav
