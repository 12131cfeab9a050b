/*
 * Turns a request's downscale code, crop and lens squeeze into the block's scale mode, crop mode
 * and rectangle, and derives the output size from them. In area mode the rectangle counts widened
 * pixels; SqueezeCrop converts such pixels to recorded ones, which CheckCropRange expects.
 * GetReadoutOutputSize reads the block, so scaleMode and cropRect have to be set before it is
 * called.
 */
#include "sdk/prepare/crop.h"

#include "core/error.h"
#include "sdk/prepare/scale_codes.h"

namespace pav {
namespace {

constexpr uint64_t kSqueezePercent = 133;

// The 64-bit percentage keeps the product from overflowing. At 133 % a width of 4096 gives 5447,
// and 5446 once made even.
uint32_t WidenedWidth(uint32_t width, uint32_t lensSqueeze) {
    if (lensSqueeze == kPavLensSqueeze_133) return EvenBelow(width * kSqueezePercent / 100);
    return lensSqueeze == kPavLensSqueeze_200 ? 2 * width : width;
}

void SimplifyScaleMode(const PavResParam& resParam, PavDevelopBlock& block) {
    // Taken before scaleMode changes, because the size depends on it.
    const ImageSize output = GetReadoutOutputSize(resParam, block);
    const PavRect& crop = block.cropRect;
    if (output == ImageSize{crop.width, crop.height}) block.scaleMode = kPavDownscaleNone;
    if (output == ImageSize{crop.width / 2, crop.height / 2} && block.scaleMode != kPavDownscaleBayer2) {
        block.scaleMode = kPavDownscaleHalf;
    }
}

}  // namespace

bool TakesWholeImage(const PavResParam& resParam) {
    return IsAreaMode(resParam.downscale) && (resParam.crop.width == 0 || resParam.crop.height == 0);
}

void SetScaleAndCropMode(const PavResParam& resParam, ImageSize image, PavDevelopBlock& block) {
    const ScaleAndCropMode modes = SplitDownscale(resParam.downscale);
    block.scaleMode = modes.scaleMode;
    block.cropMode = TakesWholeImage(resParam) ? kCropModeNone : modes.cropMode;
    const PavRect whole = {0, 0, WidenedWidth(image.width, resParam.lensSqueeze), image.height};
    // In area mode the rectangle is the whole widened image, even if the request has a crop.
    block.cropRect = modes.cropMode == kCropModeArea ? whole : resParam.crop;
    if (resParam.lensSqueeze == kPavLensSqueeze_None && resParam.decodeLevel == kPavDecodeLevel_Full) {
        SimplifyScaleMode(resParam, block);
    }
}

ImageSize GetReadoutOutputSize(const PavResParam& resParam, const PavDevelopBlock& block) {
    if (const auto size = FixedOutputSize(block.scaleMode)) return *size;
    const uint32_t divisor = OutputDivisor(block.scaleMode) * DecodeFactor(resParam);
    return {EvenBelow(block.cropRect.width / divisor), EvenBelow(block.cropRect.height / divisor)};
}

PavRect SqueezeCrop(PavRect crop, uint32_t lensSqueeze) {
    if (lensSqueeze == kPavLensSqueeze_133) {
        crop.x = (uint64_t{crop.x} * 100 + kSqueezePercent / 2) / kSqueezePercent;
        // Rounding up keeps a column that is covered only in part: 5446 widened pixels become 4095
        // recorded ones.
        crop.width = DivideRoundingUp(uint64_t{crop.width} * 100, kSqueezePercent);
    } else if (lensSqueeze == kPavLensSqueeze_200) {
        crop.x /= 2;
        crop.width = DivideRoundingUp(crop.width, 2);
    }
    return crop;
}

PavError CheckCropRange(const PavRect& crop, uint32_t lensSqueeze, ImageSize image) {
    // The sum is made in 64 bits, so a start near 2^32 cannot wrap round and seem to fit.
    const auto fits = [](uint64_t start, uint64_t length, uint64_t room) {
        return length > 0 && start + length <= room;
    };
    if (fits(crop.x, crop.width, image.width) && fits(crop.y, crop.height, image.height))
        return kPavError_None;
    return Refuse("PavResParam::crop must be in the range (0, 0) - (%d, %d).", image.height,
                  WidenedWidth(image.width, lensSqueeze));
}

}  // namespace pav
