/*
 * Derives from a frame record the geometry and the parameter records for the kernels of the
 * high-quality chain. HqPlaneOf comes first: it lays a plane of the mosaic around the crop, with
 * margins as wide as the wanted filters reach, and picks the band of rows for this device. The
 * aberration, demosaic and distortion records are built for that band, so they need the finished
 * plane. The predicates on the frame also decide how wide the margins are, so a filter that runs
 * on some other condition could lack the rows it needs.
 */
#include "develop_gpu/chains/hq_params.h"

#include <algorithm>

#include "develop_cpu/common/signal_range.h"
#include "develop_cpu/hq/chain_plan.h"
#include "develop_cpu/hq/chromatic_aberration.h"
#include "develop_cpu/hq/recipe_process.h"
#include "develop_gpu/chains/frame_params.h"

namespace pav {
namespace {

// Of the demosaic, the median and the detail or the doubling of rows, one after the other.
constexpr int kFilterReach = 8;
constexpr int kAberrationReach = 8;
constexpr int kNoiseReductionReach = 16;

// The reaches add up because each filter reads what the one before it wrote: 8 rows at the least,
// 8 + 8 + 16 = 32 with both corrections on.
int ReachBeforeDistortion(const PavFrameRecord& frame) {
    return kFilterReach + (CorrectsAberration(frame.block) ? kAberrationReach : 0) +
           (ReducesNoise(frame) ? kNoiseReductionReach : 0);
}

// The whole crop in the mosaic.
kernel::Area CropArea(const PavDevelopBlock& block) {
    // The height is that of scaledRect, not of srcRect, whose y marks where the share of this
    // device starts within the crop (see DeliveredRows).
    return {block.periphWidth + block.marginLeft + static_cast<int>(block.scaledRect.x),
            block.periphHeight + block.marginTop + static_cast<int>(block.scaledRect.y),
            static_cast<int>(block.srcRect.width), static_cast<int>(block.scaledRect.height)};
}

kernel::Area Grown(const kernel::Area& area, int columns, int rows) {
    return {area.x - columns, area.y - rows, area.width + 2 * columns, area.height + 2 * rows};
}

kernel::ShadowParams ShadowParamsOf(const PavFrameRecord& frame) {
    const PavDevelopBlock& block = frame.block;
    const uint32_t outGamma = frame.devParam.outGamma;
    // Neutral gains, which the early returns below hand out as they are.
    kernel::ShadowParams shadows = {.gains = {1, 1, 1, 1}};
    if (DetailLevel(frame) == 0 || block.gammaType == kPavGamma_OrsanLog || outGamma == kPavGamma_DCI) {
        return shadows;
    }
    shadows.span = ShadowSpan(block, outGamma);
    // A span of 0 would be a division by zero in the next step.
    if (shadows.span == 0) return shadows;
    const float steepness = kFullShadowSpan / static_cast<float>(shadows.span);
    for (int zone = 0; zone < 4; ++zone) {
        // Each zone may have twice the gain of the one before, up to 1. With a span of a quarter
        // of kFullShadowSpan the steepness is 4, and the gains are 0.25, 0.5, 1 and 1.
        shadows.gains[zone] = std::min(static_cast<float>(1 << zone) / steepness, 1.0F);
    }
    return shadows;
}

}  // namespace

bool DoublesRows(const PavDevelopBlock& block) {
    return block.halfHeight && block.scaleMode == kPavDownscaleNone;
}

bool HalvesColumns(const PavDevelopBlock& block) {
    return block.halfHeight && block.scaleMode == kPavDownscaleHalf;
}

bool CorrectsAberration(const PavDevelopBlock& block) {
    return PavHQ_ChromaticAberration::IsWanted(block);
}

// The plane has the 16 extra rows and columns for this filter only when this holds, so it must
// also decide whether the filter runs.
bool ReducesNoise(const PavFrameRecord& frame) {
    return frame.resParam.debayerSetting != kPavDebayer_Standard && frame.devParam.nrMode != kPavNrMode_Off &&
           !frame.block.halfHeight;
}

int DetailLevel(const PavFrameRecord& frame) {
    // The limit is applied to the unsigned value, so a huge level becomes 10 and not a negative
    // number. Level 0 for a half-height frame also switches off its shadow gains.
    return frame.block.halfHeight ? 0 : static_cast<int>(std::min<uint32_t>(frame.devParam.detailLevel, 10));
}

HqPlane HqPlaneOf(const PavFrameRecord& frame) {
    const PavDevelopBlock& block = frame.block;
    const bool distorted = CorrectsDistortion(block);
    const int reach = ReachBeforeDistortion(frame);
    const kernel::Area crop = CropArea(block);
    // With distortion correction this covers the source rectangle of DistortionParamsOf, so that
    // the filters have valid surroundings for whatever the remapping reads.
    const kernel::Area shown =
        distorted ? Grown(crop, block.marginLeft + kMirroredBorder, block.marginTop + kMirroredBorder) : crop;
    const kernel::Area needed = Grown(shown, reach, reach);
    const auto pattern = static_cast<int>(block.cfaPattern);
    // One more column or row on both sides where the corner has the wrong colour. For pattern 0
    // and a corner at (10, 10), (10 + 0 + 1) & 1 moves it to column 9, while the row stays at 10.
    // Growing both sides keeps the parity of the size.
    HqPlane plane = {.area = Grown(needed, (needed.x + pattern + 1) & 1, (needed.y + pattern / 2) & 1)};
    plane.cropX = crop.x - plane.area.x;

    RowBand delivered = DeliveredRows(block, DoublesRows(block) ? 2 : 1);
    delivered.first += crop.y - plane.area.y;
    // The plane has no band yet, but DistortionReach uses only the origin, centre, scale and size
    // of the source, and none of these depends on the band.
    const int shift = distorted ? DistortionReach(block.lensInfo, DistortionParamsOf(frame, plane)) : 0;
    plane.band = Widened(delivered, reach + shift, plane.area.height);
    plane.firstDelivered = delivered.first - plane.band.first;
    return plane;
}

kernel::AberrationParams AberrationParamsOf(const PavFrameRecord& frame, const HqPlane& plane) {
    // The aberration kernel counts from the corner of the readout with its mirrored border, hence
    // an origin relative to this window.
    const kernel::Area window = Grown(RawInputOf(frame).readout, kMirroredBorder, kMirroredBorder);
    return {
        .size = plane.BandSize(),
        .frame = {window.width, window.height},
        .originX = plane.area.x - window.x,
        .originY = plane.area.y + plane.band.first - window.y,
        .points = static_cast<int>(std::min<uint32_t>(frame.block.lensInfo.chromaticCount, kLensPoints + 1))};
}

kernel::DemosaicParams DemosaicParamsOf(const PavFrameRecord& frame, const HqPlane& plane) {
    const PavDevelopBlock& block = frame.block;
    // The noise reduction mode alone picks the divisor, not ReducesNoise: a half-height frame with
    // a mode set also gets 16384.
    return {.size = plane.BandSize(),
            .threshold = BuildHQParamContext(block, frame.devParam.nrMode).interpLevel,
            .laplacianDivisor = frame.devParam.nrMode == kPavNrMode_Off ? 4 : 16384};
}

kernel::DistortionParams DistortionParamsOf(const PavFrameRecord& frame, const HqPlane& plane) {
    const PavDevelopBlock& block = frame.block;
    const int stretch = DoublesRows(block) ? 2 : 1;
    const kernel::Area readout = RawInputOf(frame).readout;
    const kernel::Area stored = Grown(CropArea(block), block.marginLeft, block.marginTop);
    // The border is added after the stretch, so it is kMirroredBorder rows of the doubled image.
    // The plane grew by as many rows before doubling and therefore holds more than enough.
    const kernel::Area source = Grown({stored.x, stored.y * stretch, stored.width, stored.height * stretch},
                                      kMirroredBorder, kMirroredBorder);
    return {.size = {plane.area.width, plane.band.count * stretch},
            .source = {source.x - plane.area.x, source.y - (plane.area.y + plane.band.first) * stretch,
                       source.width, source.height},
            .originX = source.x - readout.x,
            .originY = source.y - readout.y * stretch,
            .centreX = static_cast<float>(readout.width) / 2,
            .centreY = static_cast<float>(readout.height * stretch) / 2,
            .scale = 1};
}

kernel::HqOutputParams HqOutputParamsOf(const PavFrameRecord& frame) {
    return {.isYuv = true,
            .maxValue = CurveCeiling(frame.block),
            .edgeGain = Headroom(frame.block),
            .shadows = ShadowParamsOf(frame)};
}

}  // namespace pav
