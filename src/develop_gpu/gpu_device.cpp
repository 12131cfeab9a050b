#include "develop_gpu/gpu_device.h"

#include "core/error.h"

namespace pav {

PavError GpuDevice::Upload(DeviceMemory to, std::span<const std::byte> from) {
    PAV_TRY(StartUpload(GpuQueue::kKernels, to, from));
    return Finish(GpuQueue::kKernels);
}

PavError GpuDevice::Download(std::span<std::byte> to, DeviceMemory from) {
    PAV_TRY(StartDownload(GpuQueue::kKernels, to, from));
    return Finish(GpuQueue::kKernels);
}

}  // namespace pav
