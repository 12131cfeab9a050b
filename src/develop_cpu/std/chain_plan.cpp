/*
 * Boils a frame's record, geometry and settings down to one plan that the passes can consult. The
 * Bayer fields stay off for debayered input, whose rows are split instead. The resize follows from
 * the debayer setting, the scale mode and the half-height flag alone.
 */
#include "develop_cpu/std/chain_plan.h"

#include <bit>

#include "develop_cpu/common/frame_traits.h"

namespace pav {
namespace {

StdResize ChooseResize(const PavFrameRecord& frame) {
    const uint32_t setting = frame.resParam.debayerSetting;
    const uint32_t scaleMode = frame.block.scaleMode;
    if (HalvesRows(frame)) {
        return setting == kDebayerStdHalvedExpanded ? StdResize::kExpandRows2x : StdResize::kNone;
    }
    if (!frame.block.halfHeight) return StdResize::kNone;
    if (scaleMode == kPavDownscaleHalf) return StdResize::kDecimateColumns;
    const bool expands =
        scaleMode == kPavDownscaleNone ? setting != kDebayerStdHalved : BayerScale(scaleMode) > 1;
    return expands ? StdResize::kExpandRows2x : StdResize::kNone;
}

}  // namespace

StdChainPlan PlanStdChain(const PavFrameRecord& frame, const StdGeometry& geometry,
                          const StdSettings& settings) {
    const bool bayer = !IsRgbInput(frame);
    // The scale must be a power of two, since its trailing zero bits count the halvings: 4 gives 2
    // reductions, 1 gives none.
    return {.splitRgb = !bayer,
            .reductions = bayer ? std::countr_zero(static_cast<unsigned>(geometry.bayerScale)) : 0,
            .twoGreens = bayer && TakesGreenPhases(frame),
            .halfHeightDetail = settings.halfHeightDetail.IsOn(),
            .distortion = CorrectsDistortion(frame.block),
            .pack = IsDebayeredOutput(frame),
            .resize = ChooseResize(frame)};
}

}  // namespace pav
