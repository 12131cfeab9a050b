#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <optional>

#include "core/frame_record.h"
#include "sdk/prepare/wb_locus.h"

// The models that turn a white-balance setting into gains. Each gives none when the frame's calibration is
// degenerate where the setting needs it.

namespace pav {

/// Gains in units of `green` as gains in units of kUnityGain. `green` is not 0.
constexpr RedBlue Normalised(RedBlue gains, int64_t green) {
    return {gains.red * kUnityGain / green, gains.blue * kUnityGain / green};
}

/// The four gains with green at 1.0, red and blue held to what a gain can be: none below 0, and none above
/// what 32 bits hold. Frame preparation bounds them further before they reach the block.
constexpr Gains GainsOf(RedBlue gains) {
    const auto held = [](int64_t gain) {
        return static_cast<uint32_t>(std::clamp<int64_t>(gain, 0, std::numeric_limits<uint32_t>::max()));
    };
    return {held(gains.red), kUnityGain, kUnityGain, held(gains.blue)};
}

/// The gains that make the 20 x 20 samples around the caller's point grey, once `reference` is taken out of
/// them. None when the frame is smaller than that, or its samples are not in host memory.
std::optional<Gains> MeasureWBGainsFromPatch(const PavFrameRecord& frame, const Gains& reference);

/// The gains that bring each of the levels R, G1, G2, B to the mean of the two greens.
Gains GainsFromLevels(const std::array<int64_t, 4>& levels);

/// For kVariantLog: piecewise-linear curves in kelvin. `asShot` and the curves are in units of `green`.
std::optional<Gains> ComputeWBGains(const PavDevParam& devParam, const ReferenceGains& reference,
                                    RedBlue asShot, int64_t green);

/// For kVariantRawCodes: the locus through the reference gains.
std::optional<Gains> ComputeWBGainsFromSetting(const PavDevParam& devParam, RedBlue asShot,
                                               uint32_t modelCode, const ReferenceGains& reference);

/// For the two packet variants: the locus of the packet. The presets, too, follow `colorTemperature`.
std::optional<Gains> ComputeWBGainsFromShot(const PavDevParam& devParam, const PavDevelopBlock& block,
                                            const PacketCalibration& calibration, RedBlue asShot);

}  // namespace pav
