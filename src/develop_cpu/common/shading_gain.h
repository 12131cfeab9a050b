#pragma once

#include <cstdint>
#include <span>

#include "core/lens_correction.h"

namespace pav {

/// No gain lies further from zero, whatever the lens record holds, so that its product with a 17-bit value
/// fits an int32.
inline constexpr float kMaxShadingGain = 8192.0F;

/// Entries of `shadingTable` per squared sensor pixel of radius.
float ShadingTableScale(const tagLensCorrectionInfo& lens);

/// The gain that makes up for the lens's fall-off, by the mode that `peripheralOn` names; 1 without a mode.
class ShadingGain {
public:
    /// The optical axis is the middle of a mosaic of `width` x `height` samples, each `decodeFactor` sensor
    /// pixels wide. `lens` must outlive this object.
    ShadingGain(const tagLensCorrectionInfo& lens, int width, int height, uint32_t decodeFactor);

    /// Whether every gain is 1.
    bool IsUnity() const;

    /// The gains of row `y` from column `x` on.
    void FillRow(int y, int x, std::span<float> gains) const;

private:
    int ControlPoints() const;

    const tagLensCorrectionInfo& lens_;
    float centreX_;
    float centreY_;
    float decodeFactor_;
};

}  // namespace pav
