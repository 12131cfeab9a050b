#pragma once

#include <cstdint>

#include "core/develop_block.h"
#include "core/params.h"
#include "sdk/prepare/image_size.h"

// The part of the image that a request takes, and the size it is to have in the output.

namespace pav {

/// Sets the block's `scaleMode`, `cropMode` and `cropRect`. A size that the crop already has, or has twice
/// over, becomes the plain mode that gives it.
void SetScaleAndCropMode(const PavResParam& resParam, ImageSize image, PavDevelopBlock& block);

/// The size of the whole output; both sides are even.
ImageSize GetReadoutOutputSize(const PavResParam& resParam, const PavDevelopBlock& block);

/// Area mode without a crop to mark.
bool TakesWholeImage(const PavResParam& resParam);

/// A crop in widened pixels as the recorded pixels that it covers.
PavRect SqueezeCrop(PavRect crop, uint32_t lensSqueeze);

/// Refuses a crop, in recorded pixels, that is empty or reaches outside the image.
PavError CheckCropRange(const PavRect& crop, uint32_t lensSqueeze, ImageSize image);

}  // namespace pav
