#pragma once

#include <cstdint>

#include "core/frame_record.h"

namespace pav {

/// One device's share of a frame.
struct GpuFrame {
    const PavFrameRecord* record = nullptr;
    /// The uncompressed frame: host memory with the data offset applied, or the caller's device buffer.
    const void* input = nullptr;
    /// How many devices share the frame. With more than one and `hostResize`, the share is delivered as the
    /// developed 16-bit image, for the caller to join and finish.
    int partCount = 1;
    /// In the queue: the first failure of the frame's stages. A frame that has failed is passed over.
    PavError result = kPavError_None;
};

/// Where a share goes. The caller has made sure that a buffer has room for it; an image has its own size.
struct GpuOutput {
    void* buffer = nullptr;  ///< host memory or a device object, as `outBufferType` says
    size_t offset = 0;       ///< of the share inside a buffer, in bytes
    uint32_t firstRow = 0;   ///< of the share inside an image
};

/// The frames that one step of the queue moves on; null where there is none. Each frame is offered for
/// upload, for the kernels, for download and to `FinishPipelined` in four consecutive steps.
struct GpuPipelineStep {
    GpuFrame* upload = nullptr;
    GpuFrame* kernels = nullptr;
    GpuFrame* download = nullptr;
    /// Counts the context's steps. The work buffers rotate by it modulo 3, the staging buffers modulo 2.
    uint64_t number = 0;
};

/// One CUDA or OpenCL device of a process reference, with its tables and buffers.
class GpuDeveloper {
public:
    virtual ~GpuDeveloper() = default;

    /// Develops one frame, host finishing included. May be called on any thread, one call at a time.
    virtual PavError Develop(const GpuFrame& frame, const GpuOutput& output) = 0;

    /// Runs the three device stages side by side and waits for them. Failures go to each frame's `result`.
    virtual void DevelopPipelined(const GpuPipelineStep& step) = 0;

    /// Delivers the frame that step `stepNumber - 1` downloaded into host memory. It may run while another
    /// thread is inside `DevelopPipelined` for step `stepNumber`.
    virtual PavError FinishPipelined(const GpuFrame& frame, uint64_t stepNumber, const GpuOutput& output) = 0;

    /// A device buffer that the host owns.
    virtual PavError DeviceAllocate(void** buffer, uint32_t bytes) = 0;
    virtual void DeviceDeallocate(void* buffer) = 0;
};

}  // namespace pav
