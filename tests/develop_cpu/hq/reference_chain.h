#pragma once

#include "develop_cpu/hq/area.h"
#include "develop_cpu/hq/reference_field.h"
#include "develop_cpu/hq/tuning_block.h"
#include "develop_cpu/test_frame.h"

namespace pav::test {

// The high-quality chain written for the eye: one formula per kind of site, integer divisions and branches,
// and no strips, tables or symmetries. It leaves out the pyramid and the settings that average line pairs.

Picture DevelopHqByReference(const TestFrame& frame, const PavHQTuningBlock& tuning);

/// The built-in tuning with the frame's detail level.
PavHQTuningBlock UntunedBlock(const TestFrame& frame);

/// kR, kG1, kG2 or kB.
inline size_t SiteOf(const PavDevelopBlock& block, int x, int y) {
    return ((y & 1) * 2 + (x & 1)) ^ block.cfaPattern;
}

Samples ReferenceMosaic(const TestFrame& frame, const Area& window);
Samples ReferenceFringeCorrection(const Samples& bayer, const PavDevelopBlock& block, const Area& window);
Triples ReferenceDistortion(const Triples& rgb, const PavDevelopBlock& block, const Area& window,
                            const Area& plane);

/// The white balance after the demosaic, of one pixel's luma and chroma, or `denoised` of its luma and its
/// blue and red less green.
Triple ReferenceWhiteBalance(const TestFrame& frame, const Triple& yuv, bool denoised);

/// From the mosaic to luma and chroma.
Triples ReferenceDemosaic(const Samples& bayer, const PavDevelopBlock& block, const PavHQTuningBlock& tuning);

}  // namespace pav::test
