#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "develop_cpu/common/sample_table.h"
#include "develop_cpu/common/shading_gain.h"
#include "develop_cpu/std/geometry.h"
#include "develop_cpu/std/settings.h"

namespace pav {

/// What decoding at a reduced level has added to red and blue.
float DecodeOffset(const PavDevelopBlock& block, uint32_t decodeLevel);

/// What turns the samples of one colour into balanced linear ones.
struct SiteLevels {
    float black = 0;
    float level = 0;   ///< the reference level of a 14-bit frame with the second-layout packet
    float offset = 0;  ///< that a reduced decode level adds to red and blue
    float gain = 0;
};

/// The levels of a run of samples; the two colours take turns.
struct RunLevels {
    std::array<SiteLevels, 2> sites;
    float depthScale = 0;  ///< brings a sample to 14 bits
    float drScale = 0;
    float referenceGain = 0;
};

/// The first pass: black level, shading and white balance. Camera codes are only limited to their depth.
///
/// The result stays one mosaic. Three sparse planes would hold the same samples, and zeros.
class StdPreprocessBayer {
public:
    /// `frame` must outlive this object.
    StdPreprocessBayer(const PavFrameRecord& frame, const StdGeometry& geometry, const StdSettings& settings);

    /// Corrects the samples of the mosaic's row `y` from column `x` on. `gains` is scratch as long as `out`.
    void Run(const uint16_t* samples, int y, int x, std::span<float> gains, std::span<uint16_t> out) const;

private:
    size_t ColorAt(int y, int x) const;
    SiteLevels LevelsOf(size_t color) const;
    RunLevels LevelsAt(int y, int x) const;

    const PavDevelopBlock& block_;
    StdSettings settings_;
    uint32_t decodeLevel_;
    ShadingGain shading_;
    /// By kR, kG1 and kB: without shading, the correction of every code of the frame's depth. Empty with
    /// shading and for camera codes.
    std::array<SampleTable, 3> tables_;
};

}  // namespace pav
