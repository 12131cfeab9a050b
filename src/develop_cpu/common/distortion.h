#pragma once

#include <cstdint>
#include <span>

#include "core/lens_correction.h"
#include "develop_cpu/common/plane.h"

namespace pav {

/// Where the planes of a picture lie against the optical axis.
struct DistortionGeometry {
    float centreX = 0;  ///< the optical axis, in sensor pixels
    float centreY = 0;
    int originX = 0;  ///< of the planes' first sample, in plane samples
    int originY = 0;
    int scale = 1;  ///< sensor pixels per plane sample; only at 1 is the six-by-six kernel used
    /// What becomes of the fraction when a radius runs past the table, or a source position past the last
    /// column or row: it is kept, or it becomes 1, which repeats the last entry.
    bool keepFractionPastEnd = false;
};

/// Undoes the lens's distortion for the samples `firstCol` to `firstCol + count` of row `y`, and writes them
/// from the start of `out`, one row for each plane of `sources`. The planes share one size, at least 2 x 2.
///
/// A sample at radius r comes from radius r (1 + radiusTable(r) x distortionScale), through a six-by-six
/// kernel, or bilinearly where that would reach outside the planes. Any lens record is safe.
void RemapDistortedRow(const tagLensCorrectionInfo& lens, const DistortionGeometry& geometry,
                       std::span<const ConstPlane> sources, int y, int firstCol, int count,
                       std::span<uint16_t* const> out);

}  // namespace pav
