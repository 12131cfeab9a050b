/*
 * Turns a described frame's gains and lens curves into the fixed runs of 16-bit values that a
 * header stores. For white balance, each pair of gains becomes the levels that grey would give on
 * the sensor, with one shared table as the reference. For the lens, a builder collects 401 values
 * by index, in a short or a long curve layout that the description picks. Byte order and file
 * offsets are left to the callers.
 */
#include "support/packet_writers.h"

#include <algorithm>
#include <cmath>
#include <span>

namespace pav::test {
namespace {

// 128 is 1.0.
struct Gains {
    double red;
    double blue;
};

// Three colour temperatures, from tungsten to shade, at three tints each.
constexpr std::array<Gains, 9> kReferenceLocus = {{
    {164, 221},
    {168, 303},
    {193, 356},
    {220, 173},
    {241, 202},
    {270, 235},
    {249, 152},
    {281, 170},
    {323, 190},
}};
// These pick entries by position, so reordering the table changes the measured points.
constexpr Gains kTungsten = kReferenceLocus[1];
constexpr Gains kTintedDaylight = kReferenceLocus[3];
constexpr Gains kDaylight = kReferenceLocus[4];

// What a sensor that needs these gains sees of grey: R, G1, G2, B.
std::array<int16_t, 4> LevelsOfGrey(Gains gains) {
    constexpr int16_t kGreen = 4096;
    // A higher gain means a lower level: 164 gives 4096 * 128 / 164, rounded to 3197. Gains must
    // be above 16 for the level to fit int16_t.
    const auto level = [](double gain) { return static_cast<int16_t>(std::lround(kGreen * 128 / gain)); };
    return {level(gains.red), kGreen, kGreen, level(gains.blue)};
}

class LensPacketBuilder {
public:
    explicit LensPacketBuilder(size_t curveRoom) : curveRoom_(curveRoom) {}

    void Put(size_t index, size_t value) { values_.at(index) = static_cast<uint16_t>(value); }

    void PutCurve(size_t index, std::span<const uint16_t> curve) {
        // A curve longer than the room is cut, so that it cannot run into the next curve's slots.
        // A shorter one leaves zeros behind it.
        for (size_t i = 0; i < Points(curve); ++i) Put(index + i, curve[i]);
    }

    size_t Points(std::span<const uint16_t> curve) const { return std::min(curve.size(), curveRoom_); }
    std::array<uint16_t, 401> Done() const { return values_; }

private:
    size_t curveRoom_;
    std::array<uint16_t, 401> values_{};
};

void PutBasicCurves(LensPacketBuilder& packet, const LensDescription& lens) {
    packet.PutCurve(7, lens.peripheral.values);
    packet.PutCurve(13, lens.peripheral.radii);
    packet.PutCurve(19, lens.chromatic.red);
    packet.PutCurve(25, lens.chromatic.blue);
    packet.PutCurve(31, lens.chromatic.radii);
}

void PutExtendedCurves(LensPacketBuilder& packet, const LensDescription& lens) {
    // The counts are taken from the radii after cutting, so 30 radii are stored as 23. Each curve
    // of values should be as long as its radii.
    packet.Put(49, packet.Points(lens.peripheral.radii));
    packet.Put(50, packet.Points(lens.chromatic.radii));
    packet.Put(51, packet.Points(lens.distortion.radii));
    packet.PutCurve(52, lens.peripheral.values);
    packet.PutCurve(167, lens.peripheral.radii);
    packet.PutCurve(282, lens.chromatic.red);
    packet.PutCurve(305, lens.chromatic.blue);
    packet.PutCurve(328, lens.chromatic.radii);
    packet.PutCurve(351, lens.distortion.values);
    packet.PutCurve(374, lens.distortion.radii);
    packet.Put(399, 1);
}

}  // namespace

std::array<int16_t, 24> MeasuredPoints(const FrameDescription& frame) {
    const std::array<uint16_t, 4>& own = frame.referenceGains;
    const Gains tungsten = {1.0 * own[0], 1.0 * own[1]};
    const Gains daylight = {1.0 * own[2], 1.0 * own[3]};
    // The frame has no tinted gains of its own, so its daylight is shifted by the ratio of the
    // reference entries: a daylight red of 482 gives 482 * 220 / 241 = 440.
    const Gains tintedDaylight = {daylight.red * kTintedDaylight.red / kDaylight.red,
                                  daylight.blue * kTintedDaylight.blue / kDaylight.blue};

    std::array<int16_t, 24> values{};
    auto next = values.begin();
    // Six points of four levels fill the 24 values. The reference points and the frame's own
    // points keep the same order, so they pair up.
    for (const Gains gains : {kTungsten, kDaylight, kTintedDaylight, tungsten, daylight, tintedDaylight}) {
        const std::array<int16_t, 4> levels = LevelsOfGrey(gains);
        next = std::copy(levels.begin(), levels.end(), next);
    }
    return values;
}

std::array<int16_t, 18> ReferenceLocusGains() {
    std::array<int16_t, 18> values{};
    for (size_t i = 0; i < kReferenceLocus.size(); ++i) {
        values[i] = static_cast<int16_t>(kReferenceLocus[i].red);
        values[kReferenceLocus.size() + i] = static_cast<int16_t>(kReferenceLocus[i].blue);
    }
    return values;
}

std::array<uint16_t, 401> LensPacketValues(const LensDescription& lens) {
    // The room has to agree with the slot positions: the short layout starts a curve every 6
    // values, and the long one has curves only 23 apart.
    LensPacketBuilder packet(lens.extendedPacket ? 23 : 6);
    packet.Put(0, lens.peripheral.on);
    packet.Put(1, lens.distortion.on);
    packet.Put(2, lens.chromatic.on);
    packet.Put(3, lens.peripheral.strength);
    packet.Put(4, lens.distortion.strength);
    packet.Put(5, lens.chromatic.strength);
    packet.Put(6, lens.pixelPitch);
    if (lens.extendedPacket) {
        PutExtendedCurves(packet, lens);
    } else {
        PutBasicCurves(packet, lens);
    }
    return packet.Done();
}

}  // namespace pav::test
