#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "core/frame_record.h"
#include "develop_cpu/common/row_sink.h"
#include "platform/lazy_buffer.h"

namespace pav {

/// Develops one frame at a time, on workers and in buffers that it keeps from frame to frame.
class CpuDeveloper {
public:
    /// A count of 0 means `DefaultWorkerCount()`: one worker per physical core that the process may use.
    explicit CpuDeveloper(uint32_t workerCount = 0);
    ~CpuDeveloper();

    /// Runs the chain that the frame asks for. `input` is the uncompressed frame, without its data offset.
    /// kPavError_InvalidParameter for short input and for data types other than a mosaic or debayered RGB in
    /// and a picture out. Throws std::bad_alloc.
    PavError DevelopOnCpu(const PavFrameRecord& frame, std::span<const uint8_t> input,
                          const RgbRowSink& sink);

    /// Develops, resizes when the frame asks for it, and writes the caller's layout. `output` holds
    /// `OutputBytes(frame)`. `developed` and `resized` are touched only for a resize, and `resized` only once
    /// `input` has been read, so those two may be the same memory.
    PavError DevelopToOutput(const PavFrameRecord& frame, std::span<const uint8_t> input,
                             LazyBuffer& developed, LazyBuffer& resized, std::span<uint8_t> output);

private:
    struct CpuChainHolder;
    std::unique_ptr<CpuChainHolder> holder_;
};

}  // namespace pav
