#include <algorithm>

#include "core/error.h"
#include "sdk/prepare/codes.h"
#include "sdk/prepare/crop.h"
#include "sdk/prepare/geometry.h"
#include "sdk/prepare/scale_codes.h"

namespace pav {
namespace {

// Keeps the cells of `factor` pixels that lie wholly inside the run. The grid starts where the margin does.
void ReduceRun(uint32_t factor, int32_t& margin, uint32_t& start, uint32_t& length) {
    const uint32_t marginCells = DivideRoundingUp(margin, factor);
    const uint32_t first = DivideRoundingUp(margin + start, factor);
    const uint32_t end = (margin + start + length) / factor;
    margin = static_cast<int32_t>(marginCells * factor);
    start = first - marginCells;
    length = end > first ? EvenBelow(end - first) : 0;
}

// Made even upward, unless that would take in a column beyond the image. The crop lies inside it.
uint32_t EvenWidthInside(const PavRect& crop, uint32_t imageWidth) {
    const uint32_t widened = EvenAbove(crop.width);
    return uint64_t{crop.x} + widened <= imageWidth ? widened : EvenBelow(crop.width);
}

// A half-height picture gets its shape back from the developer, by doubled rows or halved columns, or else
// from the host resize.
enum class Reshaping { kNone, kDoubleRows, kHalveColumns };

Reshaping ReshapingOf(uint32_t deviceKind, const PavFrameRecord& frame) {
    const bool leftToHost =
        IsIntegratedDevice(deviceKind) && frame.resParam.debayerSetting == kPavDebayer_Standard;
    if (!frame.block.halfHeight || leftToHost) return Reshaping::kNone;
    if (IsAnyOf(frame.block.scaleMode, {kPavDownscaleNone, kPavDownscaleBayer2, kPavDownscaleBayer4})) {
        return Reshaping::kDoubleRows;
    }
    return frame.block.scaleMode == kPavDownscaleHalf ? Reshaping::kHalveColumns : Reshaping::kNone;
}

void SetDevelopedSize(PavRect rect, Reshaping reshaping, PavFrameRecord& frame) {
    PavDevelopBlock& block = frame.block;
    const uint32_t columnsPerPixel = reshaping == Reshaping::kHalveColumns ? 2 : 1;
    uint32_t width = EvenBelow(rect.width / columnsPerPixel);
    // An odd crop width was rounded up, while the output's is rounded down.
    if (!block.hostResize) width = std::min(width, GetReadoutOutputSize(frame.resParam, block).width);
    const uint32_t height = reshaping == Reshaping::kDoubleRows ? 2 * rect.height : rect.height;

    rect.width = width * columnsPerPixel;
    block.scaledRect = rect;
    block.srcRect = rect;
    block.devSize = {width, height};
    block.validRect = {0, 0, width, height};
}

}  // namespace

PavError RefuseTinyCrop() {
    return Refuse("PavResParam::crop is too small for this parameter.");
}

PavError ComputeSourceGeometry(uint32_t deviceKind, ImageSize image, PavFrameRecord& frame) {
    PavDevelopBlock& block = frame.block;
    PavRect rect = SqueezeCrop(block.cropRect, frame.resParam.lensSqueeze);
    PAV_TRY(CheckCropRange(rect, frame.resParam.lensSqueeze, image));
    rect.width = EvenWidthInside(rect, image.width);
    if (block.halfHeight) {
        rect.y /= 2;
        rect.height /= 2;
    }
    const uint32_t factor = BayerDivisor(block.scaleMode) * DecodeFactor(frame.resParam);
    ReduceRun(factor, block.marginLeft, rect.x, rect.width);
    ReduceRun(factor, block.marginTop, rect.y, rect.height);
    SetDevelopedSize(rect, ReshapingOf(deviceKind, frame), frame);
    return DevelopedSamples(block) == 0 ? RefuseTinyCrop() : kPavError_None;
}

}  // namespace pav
