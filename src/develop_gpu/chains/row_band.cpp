/*
 * Does the row arithmetic by which devices share a frame: which rows of the crop a device
 * delivers, how far a band must extend beyond them, and how many rows the distortion step can add
 * to that.
 */
#include "develop_gpu/chains/row_band.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "develop_cpu/common/saturate.h"

namespace pav {
namespace {

// From the optical axis to the further end of a run of pixels, in sensor pixels.
float FurthestFrom(float centre, int origin, int count, int scale) {
    return std::max(std::abs(static_cast<float>(origin * scale) - centre),
                    std::abs(static_cast<float>((origin + count) * scale) - centre));
}

}  // namespace

RowBand DeliveredRows(const PavDevelopBlock& block, int stretch) {
    // For srcRect.y 540, scaledRect.y 0, a validRect that starts at 8 with 1080 rows and a stretch
    // of 2, the band starts at 544 and has 540 rows.
    const auto bandStart = static_cast<int>(block.srcRect.y - block.scaledRect.y);
    return {bandStart + static_cast<int>(block.validRect.y) / stretch,
            static_cast<int>(block.validRect.height) / stretch};
}

RowBand Widened(RowBand rows, int reach, int height) {
    // An even start keeps the colour pattern of the plane in phase. Rows 15 to 24 with a reach of
    // 4 become 10 to 29. The height must be at least 2, or the limits of the clamp cross.
    const int first = std::clamp(rows.first - reach, 0, height - 2) & ~1;
    const int end = std::clamp((rows.first + rows.count + reach + 1) & ~1, first + 2, height);
    return {first, end - first};
}

int DistortionReach(const tagLensCorrectionInfo& lens, const kernel::DistortionParams& params) {
    constexpr int kKernelReach = 4;
    // Measured over the whole source, not the band, so each device finds the same reach.
    const float dx = FurthestFrom(params.centreX, params.originX, params.source.width, params.scale);
    const float dy = FurthestFrom(params.centreY, params.originY, params.source.height, params.scale);
    const float radius = std::hypot(dx, dy) * lens.pixelPitch / kImageHeightMm * kImageHeightUnits;

    float strongest = 0;
    for (const float entry :
         std::span(lens.radiusTable).first(TruncateWithin(radius + 3, 3, kRadiusTableSize))) {
        strongest = std::max(strongest, std::abs(entry * lens.distortionScale));
    }
    // The vertical shift is the factor times the vertical distance: 0.02 at 540 sensor rows and
    // scale 1 gives 10.8, cut to 10, and the 1 makes up for the cut.
    return TruncateWithin(strongest * dy / static_cast<float>(params.scale), 0, params.source.height) + 1 +
           kKernelReach;
}

}  // namespace pav
