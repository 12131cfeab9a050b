#pragma once

#include <cstdint>
#include <span>

#include "core/frame_record.h"
#include "core/worker_pool.h"

namespace pav {

/// The samples of a developed image of `outWidth` x `outRows`.
constexpr size_t ResizedSamples(const PavDevelopBlock& block) {
    return size_t{block.outWidth} * block.outRows * 3;
}

/// Scales a developed image of `DevelopedSamples` to one of `ResizedSamples`: by cubic interpolation for the
/// standard chain and for a desqueeze at full scale, by the two-pass resize otherwise, on the workers of
/// `pool`. Gives kPavError_Internal when either image is empty or short, and when the resize library fails.
PavError HostResize16(const PavFrameRecord& frame, std::span<const uint16_t> source,
                      std::span<uint16_t> destination, WorkerPool& pool);

}  // namespace pav
