/*
 * Derives the geometry and the parameter records of the standard chain from a frame record.
 * StdPlaneOf gives the crop its margins, then chooses the band of rows for this device, and the
 * other functions express their records relative to that plane. Three scales are in play: sensor
 * pixels, pixels of the mosaic as decoded, and pixels of the plane after any further reduction.
 * ScaleOf leads from the plane to the sensor, BayerScale only to the decoded mosaic, and mixing
 * them up shifts the picture.
 */
#include "develop_gpu/chains/std_params.h"

#include <algorithm>
#include <bit>

#include "develop_cpu/std/geometry.h"
#include "develop_cpu/std/preprocess.h"
#include "develop_cpu/std/settings.h"
#include "develop_gpu/chains/frame_params.h"

namespace pav {
namespace {

// Of the filters, and in rows also of the doubling of a half-height frame.
constexpr int kRowReach = 4;
constexpr int kColumnReach = 6;

// Sensor pixels per pixel of the plane.
int ScaleOf(const PavFrameRecord& frame) {
    return BayerScale(frame.block.scaleMode) * static_cast<int>(DecodeFactor(frame.resParam));
}

// At a reduced scale the frame holds only a part of the margins, and the rest is its mirror image.
kernel::Extent MarginsOf(const PavFrameRecord& frame) {
    if (IsRgbInput(frame)) return {0, 0};
    return {frame.block.marginLeft, frame.block.marginTop};
}

// The filters mirror the plane at its edges. That must be where the mosaic is mirrored, or out of their
// reach.
int PlaneMargin(int margin, int scale, int reach) {
    // The two are equal at scale 1 or for a margin of 0. A margin of 8 at scale 2 has only 4 real
    // pixels, so with a column reach of 6 it becomes 14.
    return margin == margin / scale ? margin : margin + reach;
}

int StretchOf(const PavDevelopBlock& block) {
    if (!block.halfHeight) return kernel::kStretchNone;
    // Tested before the general case, because this mode restores the proportions by halving the
    // columns instead of doubling the rows.
    if (block.scaleMode == kPavDownscaleHalf) return kernel::kStretchColumns;
    const bool doubled = block.scaleMode == kPavDownscaleNone || BayerScale(block.scaleMode) > 1;
    return doubled ? kernel::kStretchRows : kernel::kStretchNone;
}

// Raw codes are balanced here, at the end; linear samples were on their way in.
void SetRawGains(const PavFrameRecord& frame, kernel::ColorParams& color) {
    const PavDevelopBlock& block = frame.block;
    std::ranges::copy(ByColor(IsDebayeredOutput(frame) ? block.shotGain : block.wbGain), color.gain);
    std::ranges::fill(color.reference, ReferenceGain(block));
}

}  // namespace

StdPlane StdPlaneOf(const PavFrameRecord& frame) {
    const PavDevelopBlock& block = frame.block;
    const kernel::Extent margins = MarginsOf(frame);
    StdPlane plane = {.marginX = PlaneMargin(margins.width, ScaleOf(frame), kColumnReach),
                      .marginY = PlaneMargin(margins.height, ScaleOf(frame), kRowReach),
                      .stretch = StretchOf(block)};
    // The plane spans the whole crop on each device, so the height is that of scaledRect; only the
    // band differs between devices.
    plane.width = static_cast<int>(block.srcRect.width) + 2 * plane.marginX;
    plane.height = static_cast<int>(block.scaledRect.height) + 2 * plane.marginY;

    RowBand delivered = DeliveredRows(block, plane.stretch == kernel::kStretchRows ? 2 : 1);
    delivered.first += plane.marginY;
    // Needs the margins and the size set above, but not the band, which is still empty:
    // DistortionReach reads nothing that depends on it.
    const int shift =
        CorrectsDistortion(block) ? DistortionReach(block.lensInfo, DistortionParamsOf(frame, plane)) : 0;
    plane.band = Widened(delivered, kRowReach + shift, plane.height);
    plane.firstDelivered = delivered.first - plane.band.first;
    return plane;
}

int StdMaxValue(const PavFrameRecord& frame) {
    // 14 bits give 16383.
    return (1 << StdSampleBits(frame)) - 1;
}

kernel::PreprocessParams PreprocessParamsOf(const PavFrameRecord& frame, const StdPlane& plane) {
    const PavDevelopBlock& block = frame.block;
    const int reduction = BayerScale(block.scaleMode);
    // Columns of the plane's margin that the frame does not hold. With a left margin of 8 at scale
    // 2, marginX is 14 and the frame has 4, so 10 are missing on each side. At scale 1 nothing is
    // missing.
    const int missingX = plane.marginX - block.marginLeft / ScaleOf(frame);
    const int missingY = plane.marginY - block.marginTop / ScaleOf(frame);
    const kernel::Extent window = {plane.width - 2 * missingX, plane.height - 2 * missingY};

    // The window has the left margin on the right too, and the top one below, which the frame may lack.
    kernel::RawInput raw = RawInputOf(frame);
    // scaledRect counts reduced pixels, the readout those of the decoded mosaic.
    const int left = static_cast<int>(block.scaledRect.x) * reduction;
    const int top = static_cast<int>(block.scaledRect.y) * reduction;
    // The size is cut to what remains of the readout right of and below the new corner, so that
    // the window cannot run past the frame's end.
    raw.readout = {raw.readout.x + left, raw.readout.y + top,
                   std::min(window.width * reduction, raw.readout.width - left),
                   std::min(window.height * reduction, raw.readout.height - top)};
    raw.maxCode = IsLinearInput(frame) ? UINT16_MAX : StdMaxValue(frame);
    // The first column and row are relative to the window, and negative where the plane starts in
    // its mirrored part: -10 in the example above.
    return {.raw = raw,
            .size = plane.BandSize(),
            .window = window,
            .firstColumn = -missingX,
            .firstRow = plane.band.first - missingY,
            .isLinear = IsLinearInput(frame),
            .sensor = SensorParamsOf(frame, false),
            .redBlueOffset = static_cast<int>(DecodeOffset(block, frame.resParam.decodeLevel))};
}

kernel::DistortionParams DistortionParamsOf(const PavFrameRecord& frame, const StdPlane& plane) {
    const PavDevelopBlock& block = frame.block;
    const uint32_t factor = DecodeFactor(frame.resParam);
    const kernel::Extent margins = MarginsOf(frame);
    // The extra reach that PlaneMargin added, or 0. The source leaves it out, so that only the
    // crop and its nominal margins are remapped.
    const int left = plane.marginX - margins.width;
    const int top = plane.marginY - margins.height;
    return {.size = plane.BandSize(),
            .source = {left, top - plane.band.first, plane.width - 2 * left, plane.height - 2 * top},
            .originX = static_cast<int>(block.scaledRect.x),
            .originY = static_cast<int>(block.scaledRect.y),
            .centreX = static_cast<float>(frame.frameWidth - frame.frameWidth % factor) / 2,
            .centreY = static_cast<float>(frame.frameHeight - frame.frameHeight % factor) / 2,
            .scale = ScaleOf(frame),
            .keepFractionPastEnd = true};
}

kernel::StdOutputParams OutputParamsOf(const PavFrameRecord& frame, const StdPlane& plane) {
    // Codes for the host are moved to the top of 16 bits: a maximum of 16383 has two leading
    // zeros, so the shift is 2. In a raw transfer they stay where they are.
    const bool deliversCodes = IsDebayeredOutput(frame) && !IsRawTransfer(frame);
    kernel::StdOutputParams params = {
        .size = plane.BandSize(),
        .maxValue = StdMaxValue(frame),
        .detailGain = BuiltInDetailGain(frame),
        .codeShift = deliversCodes ? std::countl_zero(static_cast<uint16_t>(StdMaxValue(frame))) : 0,
        .color = ColorParamsOf(frame),
        .stretch = plane.stretch,
        .firstColumn = plane.marginX};
    // Has to follow the initialisation, since it replaces the gains that ColorParamsOf has set.
    if (IsRawTransfer(frame) && !IsLinearInput(frame)) SetRawGains(frame, params.color);
    return params;
}

}  // namespace pav
