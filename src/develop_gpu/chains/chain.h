#pragma once

#include <cstdint>

#include "core/frame_record.h"
#include "develop_gpu/gpu_buffers.h"
#include "develop_gpu/gpu_device.h"
#include "develop_gpu/gpu_tables.h"

namespace pav {

/// Where a chain's last kernel writes the rows of `validRect`.
struct ChainTarget {
    /// A buffer takes packed rows from its first byte on: 16-bit R, G, B with `hostResize` or `hostOutput`,
    /// else the frame's layout.
    DeviceMemory memory;
    bool isImage = false;   ///< `memory` is an OpenCL image of 16-bit RGBA
    uint32_t firstRow = 0;  ///< in the image
};

/// All that a chain works with. Every table that the frame's block names is on the device.
struct ChainRequest {
    GpuDevice& device;
    const GpuTables& tables;
    PavGpuBuffers& buffers;
    const PavFrameRecord& frame;
    /// `UncompressedInputBytes(frame)` bytes. It may be the target's memory too, so the kernel that reads it
    /// must not be the one that writes the target.
    DeviceMemory input;
    ChainTarget target;
};

/// Whether the chain leaves the developed 16-bit image, for the host to resize or to pack.
bool FinishesOnHost(const PavFrameRecord& record);

/// The bytes that the chain writes.
size_t DevelopedBytes(const PavFrameRecord& record);

// A chain queues its kernels and returns without waiting for them. The host hears of any failure as
// kPavError_Internal, except for those of a buffer that cannot grow.

PavError CudaRunStdPipeline(const ChainRequest& request);
PavError OclRunStdPipeline(const ChainRequest& request);

PavError CudaRunHQPipeline(const ChainRequest& request);
PavError OclRunHQPipeline(const ChainRequest& request);

/// The one of the four that suits the device and the frame.
PavError RunChainOf(const ChainRequest& request);

}  // namespace pav
