#pragma once

#include <cstdint>

#include "core/frame_record.h"
#include "sdk/prepare/image_size.h"

// Where the crop lies in the decoded frame, how large it is developed, and where it lands in the output.
// The first two steps describe the whole frame; `TakeShare` then narrows a copy to one device's band.

namespace pav {

/// Checks the crop and fills `scaledRect`, `devSize`, `srcRect` and `validRect`. Rounds the margins up.
PavError ComputeSourceGeometry(uint32_t deviceKind, ImageSize image, PavFrameRecord& frame);

/// Fills the output size, the picture's and the guide's place in it, and the resize filters.
PavError ComputeOutputSize(ImageSize image, PavFrameRecord& frame);

/// Narrows a whole frame to band `index` of `count`. The bands tile the developed image and, unless the host
/// resizes that as a whole, the output. They do not overlap: a chain knows how far its filters reach, and
/// reads those rows too. Refuses a band without rows.
PavError TakeShare(uint32_t index, uint32_t count, PavFrameRecord& frame);

/// The low-pass filter that goes before a resize from `source` to `target` samples; neither is 0.
ResizeFilter DesignKaiserLowPass(uint32_t source, uint32_t target);

/// Refuses a crop that is too small to leave a picture at its scale, or on each of its devices.
PavError RefuseTinyCrop();

}  // namespace pav
