#pragma once

#include <cstdint>
#include <vector>

#include "core/develop_block.h"
#include "develop_cpu/common/row_sink.h"

namespace pav {

/// value = curve[value] for a run of samples. A value beyond the curve takes its last entry.
void ApplyCurve(const CurveRef& curve, uint16_t* samples, int count);
/// out = curve[in]; `in` may be `out`.
void ApplyCurve(const CurveRef& curve, const uint16_t* in, uint16_t* out, int count);
void ApplyCurve(const CurveRef& curve, const RgbRow& row, int count);

/// `LookupLut3D` and `InterpolateLut3D` for a run of pixels.
void ApplyLut3D(const Lut3D& lut, const RgbRow& row, int count);

/// The end of the colour recipe in both chains: from linear light to the output's gamma and gamut.
class CurvesAndLut {
public:
    /// `block` must outlive this object.
    CurvesAndLut(const PavDevelopBlock& block, uint32_t outGamma);

    /// Works in place, and may be called from several threads at a time. `leaveLastCurve` leaves the look-up
    /// in `LastCurve()` undone.
    void Apply(const RgbRow& row, int count, bool leaveLastCurve = false) const;

    /// The curve that ends the stages, which whoever packs the samples can take over; empty when the LUT
    /// comes last. It lives as long as this object.
    CurveRef LastCurve() const;

    // The stages, for a GPU to go through.
    const CurveRef& ToneCurve() const { return toneCurve_; }
    const CurveRef& OutputCurve() const { return outputCurve_; }
    uint16_t CurveLimit() const;
    bool UsesLut() const { return lut_ != nullptr; }

private:
    /// The stages before the LUT as one look-up.
    CurveRef Curves() const;

    // The stages in their order; the absent ones are passed over.
    CurveRef toneCurve_;
    CurveRef outputCurve_;
    bool limitToPeakWhite_ = false;
    const Lut3D* lut_ = nullptr;
    /// The tone curve, the output curve and the limit in one, where more than one of them applies.
    std::vector<uint16_t> composed_;
};

}  // namespace pav
