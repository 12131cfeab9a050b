#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "develop_cpu/common/curves_and_lut.h"
#include "develop_cpu/std/chain_plan.h"
#include "develop_cpu/std/row_source.h"
#include "develop_cpu/std/settings.h"

namespace pav {

/// Gives the green's detail to all three colours.
void StdColorDetail(const InterpolatedRow& in, const StdSettings& settings, const RgbRow& out, int count);

/// From the camera's balanced linear colours to those of its gamut.
struct MatrixStep {
    std::array<float, 9> matrix{};
    float exposure = 1;
    int ceiling = kMax14Bit;
};

/// The colour passes after `StdColorDetail`: `StdRecipe` for a finished picture, `StdPack` for debayered
/// output.
///
/// Whatever a pass does to one channel of camera codes is worked out once per code, not per pixel.
class StdColor {
public:
    /// Sets the passes up for a frame, which must outlive their use.
    void Configure(const PavFrameRecord& frame, const StdSettings& settings, const StdChainPlan& plan);

    /// Works in place, and may be called from several threads at a time.
    void Apply(const RgbRow& row, int count) const;

    /// `StdColorDetail`, then `Apply`, which leaves the `LastCurve()` to the caller when `leaveLastCurve`.
    void ApplyWithDetail(const InterpolatedRow& in, const StdSettings& settings, const RgbRow& out, int count,
                         bool leaveLastCurve) const;

    /// The look-up that ends the passes, which a packer can do as it reads the samples; empty for none.
    CurveRef LastCurve() const;

private:
    template <class Source>
    void ApplyMatrixOrTables(const Source& source, const RgbRow& out, int count) const;
    void ApplyCurves(const RgbRow& row, int count, bool leaveLastCurve) const;

    void StdRecipe(const PavFrameRecord& frame, const StdSettings& settings);
    void StdPack(const PavDevelopBlock& block, const StdSettings& settings);

    /// The sensor's own transfer, which needs the matrix. Otherwise the frame is log-coded.
    bool raw_ = false;
    bool cameraCodes_ = false;
    /// Raw codes to balanced linear values above black, which may be negative.
    std::array<std::vector<float>, 3> rawTables_;
    /// Log codes to what the curves take.
    std::array<std::vector<uint16_t>, 3> logTables_;
    MatrixStep matrixStep_;
    CurveRef packCurve_;
    std::optional<CurvesAndLut> curvesAndLut_;
};

}  // namespace pav
