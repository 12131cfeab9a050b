#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace pav {

/// The lens's correction data, as both kinds of frame carry it. A radius of 4095 is 21.635 mm.
///
/// The values stay one run because the curves overlap: a curve may have 24 points where the packet leaves
/// room for 23, and its last point is then the first value of what follows.
struct LensPacket {
    static constexpr size_t kBasicPoints = 6;
    static constexpr size_t kMaxPoints = 24;
    using BasicCurve = std::span<const uint16_t, kBasicPoints>;
    using Curve = std::span<const uint16_t, kMaxPoints>;

    bool HasPeripheral() const { return values[0] != 0; }
    bool HasDistortion() const { return values[1] != 0; }
    bool HasChromatic() const { return values[2] != 0; }

    /// The strengths are in 1/100.
    int16_t PeripheralStrength() const { return static_cast<int16_t>(values[3]); }
    int16_t DistortionStrength() const { return static_cast<int16_t>(values[4]); }
    int16_t ChromaticStrength() const { return static_cast<int16_t>(values[5]); }
    uint16_t PixelPitchNanometres() const { return values[6]; }

    /// The curves of a packet that is not extended.
    BasicCurve BasicPeripheralValues() const { return Run<7, kBasicPoints>(); }
    BasicCurve BasicPeripheralRadii() const { return Run<13, kBasicPoints>(); }
    BasicCurve BasicRedShifts() const { return Run<19, kBasicPoints>(); }
    BasicCurve BasicBlueShifts() const { return Run<25, kBasicPoints>(); }
    BasicCurve BasicChromaticRadii() const { return Run<31, kBasicPoints>(); }

    /// The points in each curve of an extended packet, as stored: they may exceed `kMaxPoints`. The chromatic
    /// count leaves out the implied point at radius 0.
    uint16_t PeripheralCount() const { return values[49]; }
    uint16_t ChromaticCount() const { return values[50]; }
    uint16_t DistortionCount() const { return values[51]; }

    Curve PeripheralValues() const { return Run<52, kMaxPoints>(); }
    Curve PeripheralRadii() const { return Run<167, kMaxPoints>(); }
    Curve RedShifts() const { return Run<282, kMaxPoints>(); }
    Curve BlueShifts() const { return Run<305, kMaxPoints>(); }
    Curve ChromaticRadii() const { return Run<328, kMaxPoints>(); }
    Curve DistortionValues() const { return Run<351, kMaxPoints>(); }
    Curve DistortionRadii() const { return Run<374, kMaxPoints>(); }

    bool DisablesPeripheralAndChromatic() const { return (values[398] & 2) != 0; }
    bool IsExtended() const { return (values[399] & 7) != 0; }

    /// To be subtracted from every distortion value.
    uint16_t DistortionReference() const { return values[400]; }

    std::array<uint16_t, 401> values;

private:
    template <size_t First, size_t Count>
    std::span<const uint16_t, Count> Run() const {
        return std::span(values).template subspan<First, Count>();
    }
};

using _PavMt1LensPacket = LensPacket;
using ZUL_LENS_PACKET_DATA_T = LensPacket;

}  // namespace pav
