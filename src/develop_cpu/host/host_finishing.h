#pragma once

#include <cstdint>
#include <span>

#include "core/frame_record.h"
#include "core/worker_pool.h"
#include "platform/lazy_buffer.h"

namespace pav {

/// Takes a developed image of `DevelopedSamples` to the caller's layout, through `resized` when the frame
/// asks for a host resize, which runs on the workers of `pool`. `output` holds `OutputBytes(frame)`.
PavError FinishOnHost(const PavFrameRecord& frame, std::span<const uint16_t> developed, LazyBuffer& resized,
                      std::span<uint8_t> output, WorkerPool& pool);

/// Copies rows that are already in the caller's layout, and packed, to the caller's row pitch.
void CopyPackedRows(const PavFrameRecord& frame, std::span<const uint8_t> packed, std::span<uint8_t> output);

}  // namespace pav
