/*
 * Turns a white-balance setting and a camera's two reference gains into the four colour gains for
 * developing. The setting picks a pair of red and blue, from ReferenceCurves or as shot; the pair
 * is then normalised to the green level, and a tint other than zero is multiplied in last. For a
 * colour temperature red has to be found first, because blue is read off from red and not from
 * kelvin.
 */
#include <algorithm>
#include <cmath>

#include "sdk/prepare/white_balance.h"

// The white balance of log-coded frames. Red is a polyline over the temperature and blue one over red; their
// corners lie at fixed percentages of the distances between the two reference gains. The arithmetic is the
// camera's, and wraps as that does when the references are the wrong way round.

namespace pav {
namespace {

constexpr uint32_t kMaxCurveGain = 1023;

class ReferenceCurves {
public:
    explicit ReferenceCurves(const ReferenceGains& reference) : gains_(reference) {}

    RedBlue Daylight() const { return Wrapped(gains_.daylightR - Red(16), gains_.daylightB + Blue(1)); }
    RedBlue Tungsten() const { return Wrapped(gains_.tungstenR + Red(11), gains_.tungstenB - Blue(26)); }

    // Only whole hundreds of kelvin count. With red references of 150 and 250 and blue ones of 300
    // and 200, 5600 K gives red 200 + 72 * 16 / 30 = 238, and from it blue 182 + 28 * 26 / 48 =
    // 197.
    RedBlue At(uint32_t kelvin) const {
        const uint16_t red = RedAt(static_cast<int>(kelvin / 100));
        return {red, std::min(BlueAt(red), kMaxCurveGain)};
    }

private:
    struct Corner {
        uint32_t red, blue;
    };

    static RedBlue Wrapped(uint32_t red, uint32_t blue) {
        return {static_cast<uint16_t>(red), static_cast<uint16_t>(blue)};
    }

    static uint32_t LessOrZero(uint32_t gain, uint32_t amount) { return gain - std::min(gain, amount); }

    // The line from `warm` to `cold`, also where it goes on to the warm side.
    static uint32_t Between(Corner warm, Corner cold, uint32_t red) {
        // Corners in the wrong order have no usable line, and equal ones would divide by zero.
        if (warm.red >= cold.red) return cold.blue;
        return cold.blue + (cold.red - red) * (warm.blue - cold.blue) / (cold.red - warm.red);
    }

    // The distance is kept in 16 bits: a daylight red 10 below the tungsten red counts as 65526.
    uint32_t Red(uint32_t percent) const {
        return static_cast<uint16_t>(gains_.daylightR - gains_.tungstenR) * percent / 100;
    }

    uint32_t Blue(uint32_t percent) const {
        return static_cast<uint16_t>(gains_.tungstenB - gains_.daylightB) * percent / 100;
    }

    uint16_t RedAt(int hectokelvin) const {
        const auto line = [=](int fromAt, int from, int toAt, int to) {
            return static_cast<uint16_t>(from + (to - from) * (hectokelvin - fromAt) / (toAt - fromAt));
        };
        const int at20 = LessOrZero(gains_.tungstenR, Red(40));
        const int at40 = gains_.tungstenR + Red(50);
        const int at70 = std::min(gains_.daylightR + Red(22), kMaxCurveGain);
        const int at150 = std::min(gains_.daylightR + Red(92), kMaxCurveGain);
        if (hectokelvin < 40) return line(20, at20, 40, at40);
        return hectokelvin < 70 ? line(40, at40, 70, at70) : line(70, at70, 150, at150);
    }

    uint32_t BlueAt(uint32_t red) const {
        const Corner warmest = {LessOrZero(gains_.tungstenR, Red(1)), gains_.tungstenB - Blue(12)};
        const Corner warm = {gains_.tungstenR + Red(28), gains_.tungstenB - Blue(54)};
        const Corner cold = {gains_.daylightR - Red(32), gains_.daylightB + Blue(8)};
        const Corner coldest = {std::min(gains_.daylightR + Red(16), kMaxCurveGain),
                                LessOrZero(gains_.daylightB, Blue(18))};
        // Below the warmest corner blue climbs by another 1.6 per unit of red, on top of the first
        // segment's own slope.
        if (red < warmest.red) {
            return warmest.red < warm.red ? (warmest.red - red) * 32 / 20 + Between(warmest, warm, red)
                                          : warmest.blue;
        }
        if (red < warm.red) return Between(warmest, warm, red);
        if (red < cold.red) return Between(warm, cold, red);
        if (red <= coldest.red) return Between(cold, coldest, red);
        if (coldest.red <= cold.red) return coldest.blue;
        // Past the coldest corner blue falls at 11/15 of the last segment's slope. A fall that
        // would reach zero is dropped whole, and blue stays at the corner.
        const uint32_t fall =
            (cold.blue - coldest.blue) * (red - coldest.red) * 11 / ((coldest.red - cold.red) * 15);
        return coldest.blue > fall ? coldest.blue - fall : coldest.blue;
    }

    ReferenceGains gains_;
};

// Multiplies by a violet (hue 270) or a yellowish green (hue 90), and keeps the luminance.
Gains Tinted(Gains gains, float tint) {
    constexpr int64_t kFull = 511 * 39;
    const int64_t saturation = std::lround(std::abs(tint) * 20);
    const int64_t weak = kFull - saturation * 39;
    // Red loses half of what the weakened colour loses, whichever sign the tint has. A tint of 1
    // gives a saturation of 20, so red is 19539, green 19149 and blue 19929.
    const int64_t red = (kFull * 4096 + 2048 - 2048 * saturation * 39) >> 12;
    const int64_t green = tint > 0 ? weak : kFull;
    const int64_t blue = tint > 0 ? kFull : weak;
    const int64_t luminance = (871 * red + 2929 * green + 296 * blue + 2048) >> 12;
    // The luminance weights add up to 4096, so this is 4096 when nothing is weakened. At a tint of
    // 1 it is 4232, and four gains of 1024 become 1036, 1016, 1016 and 1058.
    const int64_t normaliser = kFull * 4096 / luminance;

    const std::array<int64_t, 4> color = {red, green, green, blue};
    for (size_t c = 0; c < gains.size(); ++c) {
        gains[c] = std::min<int64_t>((gains[c] * color[c] / kFull * normaliser + 2048) >> 12, 16383);
    }
    return gains;
}

RedBlue UntintedGains(const PavDevParam& devParam, const ReferenceCurves& curves, RedBlue asShot) {
    switch (devParam.WBSetting) {
    case kPavWB_ColorTemperature: return curves.At(devParam.colorTemperature);
    case kPavWB_Daylight: return curves.Daylight();
    case kPavWB_Tungsten: return curves.Tungsten();
    default: return asShot;
    }
}

}  // namespace

std::optional<Gains> ComputeWBGains(const PavDevParam& devParam, const ReferenceGains& reference,
                                    RedBlue asShot, int64_t green) {
    const Gains gains =
        GainsOf(Normalised(UntintedGains(devParam, ReferenceCurves(reference), asShot), green));
    return devParam.tint != 0 ? Tinted(gains, devParam.tint) : gains;
}

}  // namespace pav
