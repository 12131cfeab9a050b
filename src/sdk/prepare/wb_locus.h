#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "container/records/white_balance_packets.h"

// A camera's white-balance locus lies in the plane of the logarithms of its red gain (x) and its blue gain
// (y), in 1/1024 stop. Two families of parallel lines span that plane: y + tintSlope x = c, on which the tint
// stays the same, and y - temperatureSlope x = t, on which the colour temperature does. c is linear in the
// tint, and t in mired.

namespace pav {

/// 1.0 among the gains of a locus and of a camera's calibration, and how many units of kUnityGain each is.
inline constexpr int kCoarseUnity = 128;
inline constexpr int kFineSteps = 8;

struct RedBlue {
    int64_t red = 0;
    int64_t blue = 0;
};

/// A camera's coarse gains under the two lights it was calibrated for.
struct ReferenceGains {
    uint16_t tungstenR, tungstenB, daylightR, daylightB;
};

template <class Integer>
ReferenceGains ReferenceGainsOf(const std::array<Integer, 4>& stored) {
    const auto at = [&](size_t i) { return static_cast<uint16_t>(stored[i]); };
    return {at(0), at(1), at(2), at(3)};
}

struct LocusPoint {
    int32_t x, y;
};

/// Warm light, daylight and cold light, three points each: one tint, none, and the opposite tint.
using LocusPoints = std::array<LocusPoint, 9>;

/// How far t lies from its untinted value at full negative and full positive tint.
struct TintSpans {
    int16_t negative, positive;
};

struct Locus {
    uint16_t tintSlope;         ///< 4096 is 1.0.
    uint16_t neutral;           ///< c without tint.
    uint16_t tinted;            ///< c at full negative tint.
    uint16_t temperatureSlope;  ///< 4096 is 1.0.
    int16_t daylight;           ///< t at 182 mired.
    int16_t warm;               ///< t at 313 mired.
    int16_t cold;               ///< t at the cold points.
    TintSpans warmSpans;
    TintSpans coldSpans;
};

/// Every coordinate is 0 to 65535.
Locus LocusFromPoints(const LocusPoints& points);

/// The locus of a camera that states only its reference gains.
Locus BuildLocus(const ReferenceGains& reference, uint32_t modelCode);

/// The coarse gains, 64 to 1023, for a colour temperature and a tint in half units. None on a degenerate
/// locus.
std::optional<RedBlue> LocusGains(uint32_t kelvin, int tintSteps, const Locus& locus);

struct ColorTemperature {
    uint32_t kelvin;
    int32_t tintSteps;
};

/// The way back. None for a coarse gain outside 0 to 1023.
std::optional<ColorTemperature> ComputeColorTemperatureFromGains(RedBlue gains, const Locus& locus);

/// A colour as two differences over its sum, times 1024: red against blue, and both against green.
struct Chromaticity {
    float a, b;
};

/// What a white-balance packet says of its camera's locus.
struct PacketCalibration {
    WhiteBalancePoints measured;
    std::array<Chromaticity, 9> reference;  ///< The locus points of the reference sensor; may be no numbers.
};

PacketCalibration CalibrationOf(const WhiteBalancePacket& packet, uint32_t modelCode);
PacketCalibration CalibrationOf(const WhiteBalancePacket2& packet);

/// Carries the reference locus over to the camera. None for a degenerate packet.
std::optional<LocusPoints> EstimateShotWhiteBalance(const PacketCalibration& calibration);

}  // namespace pav
