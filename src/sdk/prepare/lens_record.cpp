/*
 * Turns a lens packet and the shading registers into the correction record that the developers
 * evaluate. FillLensCorrectionInfo first sets the pixel pitch and copies the curves, then switches
 * on each correction that the packet offers, the lens allows and the copied data can support. That
 * order matters, because the CanEvaluate tests read the pitch, counts and radii back from the
 * record. The record must come in zeroed, since whatever does not apply is left untouched.
 */
#include "sdk/prepare/lens_record.h"

#include <algorithm>
#include <span>

#include "sdk/prepare/codes.h"

namespace pav {
namespace {

using Values = std::span<const uint16_t>;

constexpr uint16_t kDistortionCorrectedLens = 61182;
constexpr int32_t kNeutral = 16384;  // Of a distortion value and of a colour shift.

// No frame's squared radius survives a division by 2^(this + 4), and that power still fits 64 bits.
constexpr uint32_t kMaxShadingExponent = 59;

// Lenses whose basic packet states only a percentage of the peripheral strength.
struct UnderstatedLens {
    uint32_t code;
    float percent;
};
constexpr auto kUnderstatedLenses =
    std::to_array<UnderstatedLens>({{508, 60}, {750, 80}, {751, 50}, {752, 80}, {4156, 75}, {4158, 75}});

// The packet and a list of lens ids can each veto both corrections; distortion does not ask here.
bool AllowsPeripheralAndChromatic(const LensPacket& packet, uint16_t lensId) {
    return !packet.DisablesPeripheralAndChromatic() && !IsAnyOf(lensId, {10, 13, 124, 490});
}

// 50 becomes 0.5, and a negative percentage keeps its sign.
float Strength(int16_t percent) {
    return percent / 100.0F;
}

// 16384 means no shift and 24576 gives (24576 - 16384) * 0.2 / 16384 = 0.1. The unset mark must be
// caught first, or it would pass for a shift of -0.15.
float ColorShift(uint16_t value) {
    constexpr uint16_t kUnsetShift = 4096;
    return value == kUnsetShift ? 0 : static_cast<float>(value - kNeutral) * 0.2F / kNeutral;
}

// The count must fit the spans and the record's arrays. It is a constant for basic packets, and
// SetCurves checks it for extended ones.
void SetPeripheralCurve(Values values, Values radii, size_t count, tagLensCorrectionInfo& lens) {
    lens.peripheralCount = count;
    std::ranges::copy(values.first(count), lens.peripheralValue.begin());
    std::ranges::copy(radii.first(count), lens.peripheralRadius.begin());
}

// The count takes in the point at the axis, which is not stored.
void SetChromaticCurve(Values red, Values blue, Values radii, size_t count, tagLensCorrectionInfo& lens) {
    lens.chromaticCount = count + 1;
    std::ranges::transform(red.first(count), lens.chromaticRed.begin(), ColorShift);
    std::ranges::transform(blue.first(count), lens.chromaticBlue.begin(), ColorShift);
    std::ranges::copy(radii.first(count), lens.chromaticRadius.begin());
    lens.chromaticRadius.back() = 0;
}

void SetDistortionCurve(const LensPacket& packet, tagLensCorrectionInfo& lens) {
    lens.distortionCount = packet.DistortionCount();
    for (size_t i = 0; i < lens.distortionCount; ++i) {
        // Values are stored relative to the packet's reference and capped at 16384: with a
        // reference of 2000, 5000 becomes 3000 and 20000 becomes 16384.
        lens.distortionValue[i] =
            std::min(packet.DistortionValues()[i] - packet.DistortionReference(), kNeutral);
        lens.distortionRadius[i] = packet.DistortionRadii()[i];
    }
}

bool SetCurves(const LensPacket& packet, tagLensCorrectionInfo& lens) {
    // A basic packet has a fixed number of points and sets no distortion curve. The zeroed
    // distortionCount then keeps that correction off in CanEvaluateDistortion.
    if (!packet.IsExtended()) {
        constexpr size_t kCount = LensPacket::kBasicPoints;
        SetPeripheralCurve(packet.BasicPeripheralValues(), packet.BasicPeripheralRadii(), kCount, lens);
        SetChromaticCurve(packet.BasicRedShifts(), packet.BasicBlueShifts(), packet.BasicChromaticRadii(),
                          kCount, lens);
        return true;
    }
    // Counts come from the metadata, so the largest is checked before anything is copied.
    if (std::max({packet.PeripheralCount(), packet.ChromaticCount(), packet.DistortionCount()}) >
        kLensPoints) {
        return false;
    }
    SetPeripheralCurve(packet.PeripheralValues(), packet.PeripheralRadii(), packet.PeripheralCount(), lens);
    SetChromaticCurve(packet.RedShifts(), packet.BlueShifts(), packet.ChromaticRadii(),
                      packet.ChromaticCount(), lens);
    SetDistortionCurve(packet, lens);
    return true;
}

void SetPeripheral(const LensPacket& packet, const ShadingRegisters& registers, uint16_t lensId,
                   tagLensCorrectionInfo& lens) {
    // Parameters and table are stored even for a lens that is then turned away, in which case
    // peripheralOn and the gain stay 0.
    lens.shadingParam = {registers.parameters[0], std::min(registers.parameters[1], kMaxShadingExponent)};
    std::ranges::copy(registers.table, lens.shadingTable.begin());
    if (!AllowsPeripheralAndChromatic(packet, lensId)) return;

    lens.peripheralOn = kPeripheralByShadingTable;
    lens.peripheralGain = Strength(packet.PeripheralStrength());
    const UnderstatedLens* understated = packet.IsExtended() ? nullptr : FindRow(kUnderstatedLenses, lensId);
    // Lens 508 with a stated strength of 60 % gets 0.6 * 100 / 60 = 1, the full gain. Extended
    // packets are taken at their word.
    if (understated) lens.peripheralGain = lens.peripheralGain * 100 / understated->percent;
}

// Shifts are divided by the pitch, and the curve goes on along its last segment, which so needs a length.
bool CanEvaluateChromatic(const tagLensCorrectionInfo& lens) {
    // SetChromaticCurve stores count + 1, so this cannot drop below 0 once the curves are set.
    const uint32_t stored = lens.chromaticCount - 1;
    if (lens.pixelPitch == 0 || stored == 0) return false;
    // With a single stored point the segment starts at the axis, hence the 0.
    return lens.chromaticRadius[stored - 1] != (stored > 1 ? lens.chromaticRadius[stored - 2] : 0);
}

bool CanEvaluateDistortion(const tagLensCorrectionInfo& lens) {
    return lens.pixelPitch != 0 && lens.distortionCount != 0 &&
           lens.distortionRadius[lens.distortionCount - 1] != 0;
}

}  // namespace

bool FillLensCorrectionInfo(const LensPacket& packet, const ShadingRegisters& registers, uint16_t lensId,
                            tagLensCorrectionInfo& lens) {
    // Nanometres to millimetres: 6000 becomes 0.006. It is the one field already set when the
    // curves are refused.
    lens.pixelPitch = packet.PixelPitchNanometres() / 1e6F;
    if (!SetCurves(packet, lens)) return false;
    if (packet.HasPeripheral()) SetPeripheral(packet, registers, lensId, lens);
    if (packet.HasChromatic() && AllowsPeripheralAndChromatic(packet, lensId) && CanEvaluateChromatic(lens)) {
        lens.chromaticOn = 1;
        lens.chromaticScale = Strength(packet.ChromaticStrength());
    }
    // The test also ensures what BuildDistortionRadiusTable requires: a point, with the last one
    // off the axis.
    if (packet.HasDistortion() && CanEvaluateDistortion(lens)) {
        BuildDistortionRadiusTable(lens);
        // The radius table is built for other lenses too, but their correction stays off with a
        // scale of 0.
        lens.distortionOn = lensId == kDistortionCorrectedLens;
        lens.distortionScale = lens.distortionOn ? Strength(packet.DistortionStrength()) : 0;
    }
    return true;
}

}  // namespace pav
