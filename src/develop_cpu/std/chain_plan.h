#pragma once

#include "core/frame_record.h"
#include "develop_cpu/std/geometry.h"
#include "develop_cpu/std/settings.h"

namespace pav {

/// What becomes of the developed rows on their way out.
enum class StdResize { kNone, kExpandRows2x, kDecimateColumns };

/// The passes that a frame takes, in the order in which each row goes through them, and when. A pass that
/// has no flag always runs.
struct StdChainPlan {
    // The input, with its line pairs averaged where `HalvesRows`, before the plan is made.
    bool splitRgb = false;  ///< `StdSplitRgb` takes the place of the Bayer passes, for debayered input

    // The Bayer passes: `StdPreprocessBayer`, then so many `StdReduceBayer2x`: 1 for `kPavDownscaleBayer2`,
    // 2 for `kPavDownscaleBayer4`.
    int reductions = 0;
    // Then `StdMirrorPad`, `StdVerticalFilter`, `StdGreenFilter`, `StdHorizontalFilter`, and
    bool twoGreens = false;  ///< `StdRebuildFromGreenPhases` in place of `StdSmoothGreen`
    // `StdGreenSharpen`, then
    bool halfHeightDetail = false;  ///< `StdAddHalfHeightDetail`

    bool distortion = false;  ///< `StdDistortion`, which alone needs whole planes

    // The output passes.
    bool pack = false;  ///< `StdPack`, for debayered output; else `StdColorDetail` and `StdRecipe`
    StdResize resize = StdResize::kNone;  ///< last, to give a half-height frame its shape back
};

StdChainPlan PlanStdChain(const PavFrameRecord& frame, const StdGeometry& geometry,
                          const StdSettings& settings);

}  // namespace pav
