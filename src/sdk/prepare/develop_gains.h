#pragma once

#include <cstdint>

#include "core/frame_record.h"
#include "sdk/prepare/frame_header.h"

namespace pav {

/// A coordinate of the point for kPavWB_Measured that is not given.
inline constexpr int32_t kNoPoint = -1;

/// Fills the block's gains and levels from the frame's white-balance records and the caller's `WBSetting`.
/// The rest of the record is complete, and its input, if it has any yet, holds the frame.
PavError PavReadDevelopParams(const FrameHeader& header, PavFrameRecord& frame);

/// `numerator` / `denominator` x `scale` in single precision, truncated; 0 for a denominator of 0.
inline int64_t ScaledRatio(int64_t numerator, int64_t denominator, int64_t scale) {
    if (denominator == 0) return 0;
    const float ratio = static_cast<float>(numerator) / static_cast<float>(denominator);
    return static_cast<int64_t>(ratio * static_cast<float>(scale));
}

}  // namespace pav
