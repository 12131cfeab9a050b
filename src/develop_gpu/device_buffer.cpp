/*
 * Holds one device allocation and replaces it with a larger one when a request exceeds its size.
 */
#include "develop_gpu/device_buffer.h"

#include <utility>

#include "core/error.h"

namespace pav {

PavError DeviceBuffer::Ensure(GpuDevice& device, size_t bytes) {
    if (bytes <= size_) return kPavError_None;
    // The old memory goes first, so the two never need room together. If the allocation then
    // fails, the size stays zero and the next call tries again.
    PAV_TRY(Release());
    PAV_TRY(device.Allocate(bytes, memory_));
    device_ = &device;
    size_ = bytes;
    return kPavError_None;
}

PavError DeviceBuffer::Assign(GpuDevice& device, std::span<const std::byte> contents) {
    PAV_TRY(Ensure(device, contents.size()));
    return device.Upload(memory_, contents);
}

PavError DeviceBuffer::Release() {
    size_ = 0;
    // The handle is cleared even when freeing fails, so it is never freed twice.
    return memory_ ? device_->Free(std::exchange(memory_, {})) : kPavError_None;
}

}  // namespace pav
