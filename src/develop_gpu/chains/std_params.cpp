#include "develop_gpu/chains/std_params.h"

#include <algorithm>

#include "develop_gpu/chains/frame_params.h"

namespace pav {
namespace {

// Of the vertical filters, and of the doubling of a half-height frame's rows.
constexpr int kRowReach = 4;

int StretchOf(const PavDevelopBlock& block) {
    if (!block.halfHeight) return kernel::kStretchNone;
    if (block.scaleMode == kPavDownscaleHalf) return kernel::kStretchColumns;
    const bool doubled = block.scaleMode == kPavDownscaleNone || BayerReduction(block) > 1;
    return doubled ? kernel::kStretchRows : kernel::kStretchNone;
}

int DetailGain(const PavFrameRecord& frame) {
    if (frame.block.halfHeight) return IsDebayeredOutput(frame) ? 0 : 20;
    if (frame.block.metadataMode != kMetadataFull) return 24;
    const uint32_t factor = DecodeFactor(frame.resParam);
    return factor == 2 ? 8 : factor == 4 ? 4 : 24;
}

int RedBlueOffset(const PavFrameRecord& frame) {
    if (!frame.block.drScaleOn || !frame.block.wbPacket2Used) return 0;
    const uint32_t factor = DecodeFactor(frame.resParam);
    return factor == 2 ? 1 : factor == 4 ? 2 : 0;
}

// Raw codes are balanced here, at the end; linear samples were on their way in.
void SetRawGains(const PavFrameRecord& frame, kernel::ColorParams& color) {
    const PavDevelopBlock& block = frame.block;
    std::ranges::copy(ByColor(IsDebayeredOutput(frame) ? block.shotGain : block.wbGain), color.gain);
    std::ranges::fill(color.reference, ReferenceGain(block));
}

}  // namespace

int BayerReduction(const PavDevelopBlock& block) {
    return block.scaleMode == kPavDownscaleBayer2 ? 2 : block.scaleMode == kPavDownscaleBayer4 ? 4 : 1;
}

StdPlane StdPlaneOf(const PavFrameRecord& frame) {
    const PavDevelopBlock& block = frame.block;
    StdPlane plane = {.marginX = IsRgbInput(frame) ? 0 : block.marginLeft,
                      .marginY = IsRgbInput(frame) ? 0 : block.marginTop,
                      .stretch = StretchOf(block)};
    plane.width = static_cast<int>(block.srcRect.width) + 2 * plane.marginX;
    plane.height = static_cast<int>(block.scaledRect.height) + 2 * plane.marginY;
    plane.band = {0, plane.height};

    RowBand delivered = DeliveredRows(block, plane.stretch == kernel::kStretchRows ? 2 : 1);
    delivered.first += plane.marginY;
    const int shift =
        CorrectsDistortion(block) ? DistortionReach(block.lensInfo, DistortionParamsOf(frame, plane)) : 0;
    plane.band = Widened(delivered, kRowReach + shift, plane.height);
    plane.firstDelivered = delivered.first - plane.band.first;
    return plane;
}

int StdMaxValue(const PavFrameRecord& frame) {
    if (IsLinearInput(frame)) return 16383;
    return frame.block.bitsPerSample == 12 ? 4095 : 1023;
}

kernel::PreprocessParams PreprocessParamsOf(const PavFrameRecord& frame, const StdPlane& plane) {
    const PavDevelopBlock& block = frame.block;
    const kernel::RawInput raw = RawInputOf(frame);
    const int reduction = BayerReduction(block);
    const int scale = reduction * static_cast<int>(DecodeFactor(frame.resParam));
    // The margins keep their width in the plane, but the frame holds only the reduced part of them.
    const int missingX = plane.marginX - plane.marginX / scale;
    const int missingY = plane.marginY - plane.marginY / scale;
    return {.raw = raw,
            .size = plane.BandSize(),
            .window = {raw.readout.x + static_cast<int>(block.scaledRect.x) * reduction,
                       raw.readout.y + static_cast<int>(block.scaledRect.y) * reduction,
                       plane.width - 2 * missingX, plane.height - 2 * missingY},
            .firstColumn = -missingX,
            .firstRow = plane.band.first - missingY,
            .isLinear = IsLinearInput(frame),
            .sensor = SensorParamsOf(frame, false),
            .redBlueOffset = RedBlueOffset(frame)};
}

kernel::DistortionParams DistortionParamsOf(const PavFrameRecord& frame, const StdPlane& plane) {
    const PavDevelopBlock& block = frame.block;
    return {.size = plane.BandSize(),
            .source = {0, -plane.band.first, plane.width, plane.height},
            .originX = static_cast<int>(block.scaledRect.x) + block.periphWidth,
            .originY = static_cast<int>(block.scaledRect.y) + block.periphHeight,
            .centreX = static_cast<float>(frame.frameWidth) / 2,
            .centreY = static_cast<float>(frame.frameHeight) / 2,
            .scale = static_cast<int>(DecodeFactor(frame.resParam)),
            .keepFractionPastEnd = true};
}

kernel::StdOutputParams OutputParamsOf(const PavFrameRecord& frame, const StdPlane& plane) {
    const PavDevelopBlock& block = frame.block;
    const bool deliversCodes = IsDebayeredOutput(frame) && !IsRawTransfer(frame);
    kernel::StdOutputParams params = {
        .size = plane.BandSize(),
        .maxValue = StdMaxValue(frame),
        .detailGain = DetailGain(frame),
        .codeShift = deliversCodes ? 16 - static_cast<int>(block.bitsPerSample) : 0,
        .color = ColorParamsOf(frame),
        .stretch = plane.stretch,
        .firstColumn = plane.marginX};
    params.color.maxInput =
        IsLinearInput(frame) ? params.maxValue : static_cast<int>(block.inputCurve.values.size()) - 1;
    if (IsRawTransfer(frame) && !IsLinearInput(frame)) SetRawGains(frame, params.color);
    return params;
}

}  // namespace pav
