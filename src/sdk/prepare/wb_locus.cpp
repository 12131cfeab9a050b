/*
 * Converts between a colour temperature with a tint and a pair of red and blue gains, by way of a
 * camera's locus. BuildLocus places nine points from the reference gains and hands them to
 * LocusFromPoints, which reduces them to two slopes, a few line positions and the tint spans.
 * LocusGains then intersects a tint line with a temperature line, and
 * ComputeColorTemperatureFromGains reads both lines off a given point. The tint also bends the
 * temperature lines, so TintOffset adds that bend on the way out and RemoveTint takes it off on
 * the way back.
 */
#include "sdk/prepare/wb_locus.h"

#include <algorithm>
#include <cmath>

#include "core/rounding.h"
#include "sdk/prepare/camera_model.h"
#include "sdk/prepare/codes.h"

namespace pav {
namespace {

constexpr int64_t kMillion = 1'000'000;
constexpr int64_t kWarmMired = 313;
constexpr int64_t kDaylightMired = 182;
constexpr int64_t kFullTint = 200;
constexpr int64_t kTintStep = 20;
constexpr int64_t kMinGain = 64;
constexpr int64_t kMaxCoarseGain = 1023;
constexpr int64_t kStop = 1024;
constexpr int64_t kSlopeOne = 4096;

// Where the nine points lie between the two reference gains, in 1/128 of their distance. Red counts from
// daylight for the warm points and from tungsten for the others; blue counts from daylight for points 1 and 2
// and from tungsten for the others.
struct PointPlaces {
    std::array<int, 9> red, blue;
};
// A place of 128 is the whole distance, and a larger one lies beyond the other reference gain.
constexpr PointPlaces kOlderPlaces = {{128, 105, 75, 80, 109, 150, 119, 170, 227},
                                      {103, 108, 162, 153, 125, 38, 174, 154, 133}};
constexpr PointPlaces kNewerPlaces = {{107, 85, 54, 105, 134, 171, 140, 182, 239},
                                      {112, 96, 182, 164, 136, 27, 186, 171, 152}};

// For 0 to kMaxCoarseGain; a gain of 8 has the logarithm 0.
int32_t LogOfGain(int64_t gain) {
    if (gain <= 8) return 0;
    return static_cast<int32_t>(RoundHalfAway(kStop * std::log2(static_cast<double>(gain) / 8)));
}

// None where the power cannot be formed in 32 bits.
std::optional<int64_t> GainOfLog(int64_t logarithm) {
    // The whole stops become a shift, with 3 more for the gain of 8 at logarithm 0. So 4096 gives
    // 4096 << 7, divided by 4096, which is 128.
    if (logarithm < 0 || logarithm / kStop + 3 >= 32) return std::nullopt;
    const double fraction = static_cast<double>(logarithm % kStop) / kStop;
    const auto mantissa = static_cast<int64_t>(RoundHalfAway(4096 * std::exp2(fraction)));
    return std::clamp(((mantissa << (logarithm / kStop + 3)) + 2048) / 4096, kMinGain, kMaxCoarseGain);
}

// The coordinate `place` / 128 of `distance` away from a reference gain, in the direction of `sign`.
int32_t Coordinate(int gain, int sign, int place, int distance) {
    // Rounded to the nearest: place 80 of a distance of 100 is 63, so a tungsten gain of 150 moves
    // to 213.
    const int moved = gain + sign * ((distance * place + 64) >> 7);
    // References in the wrong order, or a point outside the gain range, put the coordinate at the
    // largest gain instead of failing.
    const bool usable = distance > 0 && moved <= kMaxCoarseGain && (sign > 0 || moved > 0);
    return LogOfGain(usable ? moved : kMaxCoarseGain);
}

uint16_t Slope(int64_t rise, int64_t run) {
    constexpr int64_t kSteepest = 65535;
    // A rise of 600 over a run of 800 gives 3072, which is 0.75. Points in the wrong order get the
    // steepest slope, which also avoids a division by zero.
    return rise <= 0 || run <= 0 ? kSteepest : std::min((rise * kSlopeOne + run / 2) / run, kSteepest);
}

int64_t Along(uint16_t slope, int64_t x) {
    return (slope * x + kSlopeOne / 2) >> 12;
}

// Halves away from zero, for a positive divisor.
int64_t DivideRounding(int64_t value, int64_t divisor) {
    return (value + (value < 0 ? -divisor : divisor) / 2) / divisor;
}

// How far a tint bends t at `fromDaylight`; the bend grows from nothing at daylight. None on a degenerate
// locus.
std::optional<int64_t> TintOffset(int64_t fromDaylight, int64_t tint, const Locus& locus) {
    // This side needs no check of its range: where warm equals daylight, LocusGains arrives with a
    // distance of 0 and takes the other branch.
    if (fromDaylight > 0) {
        const int64_t span = tint < 0 ? locus.warmSpans.negative : locus.warmSpans.positive;
        const int64_t range = locus.warm - locus.daylight;
        // The span is scaled by the tint first, then by the distance. A span of -80 at tint -100
        // gives 40; halfway to the warm point, 131 of 262, that leaves 20, returned as -20.
        const int64_t offset = ((span * tint + kFullTint / 2) / kFullTint * fromDaylight + range / 2) / range;
        return tint < 0 ? -offset : offset;
    }
    const int64_t range = locus.cold - locus.daylight;
    if (range == 0) return std::nullopt;
    if (tint < 0) {
        return (range / 2 - (locus.coldSpans.negative * tint + kFullTint / 2) / kFullTint * fromDaylight) /
               range;
    }
    return ((locus.coldSpans.positive * tint - kFullTint / 2) / kFullTint * fromDaylight - range / 2) / range;
}

// t as it would be without the tint.
int64_t RemoveTint(int64_t t, int64_t tint, const Locus& locus) {
    // The bend is proportional to the distance from daylight, so the tinted distance spans the
    // untinted range plus the full bend. Dividing by that sum undoes TintOffset, up to rounding:
    // with a range of 260 and a bend of 40, a t 150 above daylight goes back to 131.
    int64_t bend = 0;
    int64_t range = 0;
    if (t <= locus.daylight) {
        bend = tint < 0 ? (kFullTint / 2 - locus.coldSpans.negative * tint) / kFullTint
                        : (locus.coldSpans.positive * tint - kFullTint / 2) / kFullTint;
        range = std::min<int64_t>(locus.cold - locus.daylight + bend, -1);
    } else {
        bend = tint < 0 ? -((locus.warmSpans.negative * tint + kFullTint / 2) / kFullTint)
                        : (locus.warmSpans.positive * tint + kFullTint / 2) / kFullTint;
        // Held at 1 or more, and at -1 or less on the cold side, so that a strong bend can neither
        // turn the direction round nor make the divisor zero.
        range = std::max<int64_t>(locus.warm - locus.daylight + bend, 1);
    }
    return std::clamp<int64_t>(t + ((locus.daylight - t) * bend + range / 2) / range, INT16_MIN, INT16_MAX);
}

}  // namespace

Locus LocusFromPoints(const LocusPoints& p) {
    const uint16_t tintSlope = Slope(p[1].y - p[4].y, p[4].x - p[1].x);
    const uint16_t temperatureSlope = Slope(p[4].y - p[3].y, p[4].x - p[3].x);
    const auto c = [&](size_t i) { return static_cast<uint16_t>(p[i].y + Along(tintSlope, p[i].x)); };
    const auto t = [&](size_t i) { return static_cast<int16_t>(p[i].y - Along(temperatureSlope, p[i].x)); };
    // A tinted point on the unexpected side of its middle point counts as no span. This fixes the
    // signs of the spans, which are opposite for warm and cold light, and TintOffset relies on
    // them.
    const auto below = [&](size_t i, size_t mid) { return static_cast<int16_t>(std::min(t(i) - t(mid), 0)); };
    const auto above = [&](size_t i, size_t mid) { return static_cast<int16_t>(std::max(t(i) - t(mid), 0)); };
    return {.tintSlope = tintSlope,
            .neutral = c(4),
            .tinted = c(3),
            .temperatureSlope = temperatureSlope,
            .daylight = t(4),
            .warm = t(1),
            .cold = t(7),
            .warmSpans = {below(0, 1), above(2, 1)},
            .coldSpans = {above(6, 7), below(8, 7)}};
}

Locus BuildLocus(const ReferenceGains& reference, uint32_t modelCode) {
    const bool older = IsAnyOf(modelCode, {kModelFir, kModelAlder, kModelHazel, kModelUpdatedFir,
                                           kModelUpdatedJuniper, kModelEarlyFirmware});
    const PointPlaces& places = older ? kOlderPlaces : kNewerPlaces;
    const int redDistance = reference.daylightR - reference.tungstenR;
    const int blueDistance = reference.tungstenB - reference.daylightB;
    LocusPoints points;
    for (size_t i = 0; i < points.size(); ++i) {
        points[i].x = i < 3 ? Coordinate(reference.daylightR, -1, places.red[i], redDistance)
                            : Coordinate(reference.tungstenR, 1, places.red[i], redDistance);
        points[i].y = i == 1 || i == 2 ? Coordinate(reference.daylightB, 1, places.blue[i], blueDistance)
                                       : Coordinate(reference.tungstenB, -1, places.blue[i], blueDistance);
    }
    return LocusFromPoints(points);
}

std::optional<RedBlue> LocusGains(uint32_t kelvin, int tintSteps, const Locus& locus) {
    // Ten steps make the full tint of 200. The temperature must not be zero, since the next step
    // divides by it.
    const int64_t tint = tintSteps * kTintStep;
    const int64_t fromDaylight = DivideRounding(
        (kMillion / kelvin - kDaylightMired) * (locus.warm - locus.daylight), kWarmMired - kDaylightMired);
    const auto untinted = static_cast<int16_t>(locus.daylight + fromDaylight);
    const auto offset = TintOffset(untinted - locus.daylight, tint, locus);
    const int64_t slopes = locus.tintSlope + locus.temperatureSlope;
    if (!offset || slopes == 0) return std::nullopt;

    const int64_t half = tint < 0 ? -kFullTint / 2 : kFullTint / 2;
    // At tint -200 this is the tinted line itself, at 0 the neutral one.
    const int64_t c = locus.neutral + ((locus.neutral - locus.tinted) * tint + half) / kFullTint;
    // Solves c - tintSlope x = t + temperatureSlope x. With both slopes 4096, c = 8192 and t = 0,
    // x is 4096, and so is y: both gains are 128.
    const int64_t x = ((c - (untinted + *offset)) * kSlopeOne + slopes / 2) / slopes;
    const auto red = GainOfLog(x);
    const auto blue = GainOfLog(c - Along(locus.tintSlope, x));
    if (!red || !blue) return std::nullopt;
    return RedBlue{*red, *blue};
}

std::optional<ColorTemperature> ComputeColorTemperatureFromGains(RedBlue gains, const Locus& locus) {
    if (std::min(gains.red, gains.blue) < 0 || std::max(gains.red, gains.blue) > kMaxCoarseGain) {
        return std::nullopt;
    }
    const int64_t x = LogOfGain(gains.red);
    const int64_t y = LogOfGain(gains.blue);
    const auto c = static_cast<uint16_t>(y + Along(locus.tintSlope, x));
    const int64_t tintRange = locus.neutral - locus.tinted;
    // The tint has to come before the temperature, because RemoveTint needs it, and it goes there
    // unrounded to steps. Without a usable tint range it counts as 0.
    const int64_t tint = tintRange > 0 ? DivideRounding((c - locus.neutral) * kFullTint, tintRange) : 0;

    const int64_t fromDaylight =
        RemoveTint(y - Along(locus.temperatureSlope, x), tint, locus) - locus.daylight;
    const int64_t range = locus.warm == locus.daylight ? 1 : locus.warm - locus.daylight;
    // The limits keep the result between 978 and 62500 K, and the division below away from zero.
    const int64_t mired = std::clamp<int64_t>(
        kDaylightMired + DivideRounding((kWarmMired - kDaylightMired) * fromDaylight, range), 16, 1023);
    return ColorTemperature{static_cast<uint32_t>(DivideRounding(kMillion, mired)),
                            static_cast<int32_t>(DivideRounding(tint, kTintStep))};
}

}  // namespace pav
