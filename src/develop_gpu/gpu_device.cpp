/*
 * Builds the blocking transfers from a start on the kernel queue and a wait for that queue, and
 * supplies default staging memory and a default image check that refuses every size.
 */
#include "develop_gpu/gpu_device.h"

#include "core/error.h"

namespace pav {
namespace {

// Waits after a failed start too, since the host's memory may go once the caller hears of it.
PavError Await(GpuDevice& device, PavError started) {
    const PavError finished = device.Finish(GpuQueue::kKernels);
    // The start's error takes precedence; the wait's result counts only when the start succeeded.
    return started != kPavError_None ? started : finished;
}

}  // namespace

PavError GpuDevice::AllocateStaging(size_t bytes, StagingMemory& memory) {
    return Guarded([&] {
        // The bytes are left uninitialised, and the shared pointer takes over ownership from the
        // unique one.
        memory = std::make_unique_for_overwrite<std::byte[]>(bytes);
        return kPavError_None;
    });
}

PavError GpuDevice::CheckImage(DeviceMemory, uint32_t, uint32_t) {
    return kPavError_InvalidParameter;
}

PavError GpuDevice::Upload(DeviceMemory to, std::span<const std::byte> from) {
    return Await(*this, StartUpload(GpuQueue::kKernels, to, from));
}

PavError GpuDevice::Download(std::span<std::byte> to, DeviceMemory from) {
    return Await(*this, StartDownload(GpuQueue::kKernels, to, from));
}

PavError GpuDevice::Copy(DeviceMemory to, size_t toOffset, DeviceMemory from, size_t bytes) {
    return Await(*this, StartCopy(GpuQueue::kKernels, to, toOffset, from, bytes));
}

}  // namespace pav
