#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "core/frame_record.h"
#include "develop_cpu/common/curves_and_lut.h"
#include "develop_cpu/hq/base_proc.h"

namespace pav {

/// How many steps the output's curve has below black.
int ShadowSpan(const PavDevelopBlock& block, uint32_t outGamma);

/// With this many, darkening detail is left whole right down to black.
inline constexpr float kFullShadowSpan = 190;

/// The finished picture: adds the edge buffer to luma, and takes the work buffers through the curves and the
/// 3D LUT into the RGB planes.
class PavHQ_RecipeProcess : public PavHQBaseProc {
public:
    /// Near black, darkening detail would fall off the toe of the output curve, so it is weakened in steps.
    struct LumaBoost {
        float gain;
        std::array<float, 4> below;    ///< luma, over the gain; falling
        std::array<float, 4> factors;  ///< for darkening detail below those
    };

    /// Without `withDetail` the edge buffer is not read. `leaveLastCurve` leaves the look-up in `LeftCurve()`
    /// to whoever packs the planes. `frame` must outlive the step.
    PavHQ_RecipeProcess(const PavFrameRecord& frame, bool withDetail, bool leaveLastCurve);

    /// The curve that the planes are still to be looked up in; empty when they are final.
    CurveRef LeftCurve() const { return leftCurve_; }

    void Run(PavHQProcContext& context, const Area& area) const override;

private:
    int ceiling_;
    CurvesAndLut curves_;
    CurveRef leftCurve_;
    std::optional<LumaBoost> boost_;
};

}  // namespace pav
