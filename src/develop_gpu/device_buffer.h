#pragma once

#include <cstddef>
#include <span>

#include "develop_gpu/gpu_device.h"

namespace pav {

/// Device memory that grows on demand and never shrinks. It must not outlive its device.
class DeviceBuffer {
public:
    DeviceBuffer() = default;
    ~DeviceBuffer() { Release(); }
    DeviceBuffer(const DeviceBuffer&) = delete;
    DeviceBuffer& operator=(const DeviceBuffer&) = delete;

    /// Null until the buffer has a size.
    DeviceMemory Memory() const { return memory_; }

    /// Makes sure of `bytes` bytes. The contents are lost when the buffer has to grow.
    PavError Ensure(GpuDevice& device, size_t bytes);

    /// Makes sure of room for `contents` and uploads them.
    PavError Assign(GpuDevice& device, std::span<const std::byte> contents);

private:
    PavError Release();

    GpuDevice* device_ = nullptr;
    DeviceMemory memory_;
    size_t size_ = 0;
};

}  // namespace pav
