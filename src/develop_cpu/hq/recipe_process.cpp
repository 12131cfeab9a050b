/*
 * Converts luma and chroma runs to RGB planes and takes them through the recipe's curves. The
 * constructor settles the curves, whether the last one is left to the caller, and how strongly
 * edges count. Run then reads these settings, and with detail on it adds the edge signal to luma
 * during the conversion, without a buffer in between.
 */
#include "develop_cpu/hq/recipe_process.h"

#include <algorithm>

#include "core/vectorize.h"
#include "develop_cpu/common/signal_range.h"
#include "develop_cpu/hq/ycbcr.h"

namespace pav {
namespace {

using LumaBoost = PavHQ_RecipeProcess::LumaBoost;

// Gammas without a case of their own share the roll-off family.
CurveFamily SpanFamily(uint32_t outGamma) {
    switch (outGamma) {
    case kPavGamma_BT709: return CurveFamily::kStepBT709;
    case kPavGamma_Halvo:
    case kPavGamma_HalvoByLut: return CurveFamily::kStepWide;
    case kPavGamma_OrsanLog2: return CurveFamily::kStepLog2;
    case kPavGamma_OrsanLog3: return CurveFamily::kStepLog3;
    default: return CurveFamily::kStepRolloff;
    }
}

LumaBoost MakeBoost(const PavDevelopBlock& block, uint32_t outGamma) {
    LumaBoost boost{.gain = Headroom(block), .below = {}, .factors = {1, 1, 1, 1}};
    // The early return keeps factors of 1, so that dark edges count in full at every luma.
    if (block.gammaType == kPavGamma_OrsanLog || outGamma == kPavGamma_DCI) return boost;
    const int span = ShadowSpan(block, outGamma);
    for (size_t k = 0; k < boost.factors.size(); ++k) {
        const int multiple = 8 >> k;
        // The multiples are 8, 4, 2 and 1. A span of 100 over a black of 512 gives limits of 2012,
        // 1212, 812 and 612.
        boost.below[k] = static_cast<float>((2 * multiple - 1) * span + kLinearBlack);
        // The factor is multiple * span / kFullShadowSpan, at most 1, so it shrinks towards the
        // shadows. A span of 0 is handled apart because it would be a divisor.
        boost.factors[k] =
            span == 0
                ? 0
                : std::min(static_cast<float>(multiple) / (kFullShadowSpan / static_cast<float>(span)), 1.0F);
    }
    return boost;
}

// Luma with the edge signal added, worked out as the conversion to RGB reads it.
struct BoostedLuma {
    const uint16_t* luma;
    const int16_t* edge;
    LumaBoost boost;

    int operator[](ptrdiff_t x) const {
        const float y = luma[x];
        const float e = edge[x];
        float factor = 1;
        for (size_t k = 0; k < boost.factors.size(); ++k) {
            // The limits fall with k, so the last one that still holds wins. With the limits 2012,
            // 1212, 812 and 612, a luma of 700 at a gain of 1 ends with factors[2].
            factor = y / boost.gain < boost.below[k] ? boost.factors[k] : factor;
        }
        // Brightening edges count in full; the factor weakens only those that darken.
        return static_cast<int32_t>(y + e * boost.gain * (e > 0 ? 1 : factor));
    }
};

}  // namespace

int ShadowSpan(const PavDevelopBlock& block, uint32_t outGamma) {
    return block.curves->SpanScan(SpanFamily(outGamma), static_cast<int>(block.toneIndex));
}

PavHQ_RecipeProcess::PavHQ_RecipeProcess(const PavFrameRecord& frame, bool withDetail, bool leaveLastCurve)
    : ceiling_(CurveCeiling(frame.block)),
      curves_(frame.block, frame.devParam.outGamma),
      leftCurve_(leaveLastCurve ? curves_.LastCurve() : CurveRef{}) {
    if (withDetail) boost_ = MakeBoost(frame.block, frame.devParam.outGamma);
}

void PavHQ_RecipeProcess::Run(PavHQProcContext& context, const Area& area) const {
    for (WorkPlane& plane : context.planes) plane.Cover(area);
    ForEachRun(area, [&](int x, int y, int count) {
        const YCbCrRow work = WorkAt(context, x, y);
        const RgbRow rgb = context.PlanesAt(x, y);
        if (boost_) {
            ConvertToRgb<ToRgb>(BoostedLuma{work.luma, context.edgeBuffer.SignedAt(x, y), *boost_}, work,
                                ceiling_, rgb, count);
        } else {
            ConvertToRgb<ToRgb>(work.luma, work, ceiling_, rgb, count);
        }
        // With no curve left over, which includes an empty last curve, all of them are applied
        // here.
        curves_.Apply(rgb, count, static_cast<bool>(leftCurve_));
    });
}

}  // namespace pav
