#pragma once

#include <array>
#include <cstdint>

// What a single-frame raw file says of the settings it was shot with. A field of unknown meaning is named for
// its offset in the file.

namespace pav {

class FieldReader;

/// Two 16-bit values that hosts receive as one 32-bit word, the first in its low half.
struct HalfWords {
    uint32_t Word() const { return uint32_t{halves[1]} << 16 | halves[0]; }

    std::array<uint16_t, 2> halves;
};

struct _PavMt1LensMetadata {
    uint16_t focalLength;
    uint16_t field4071;
    uint16_t field4073;
    uint8_t field4075;
    float focusPosition;
    HalfWords firstAlternative;  ///< The bits of a float, as is the second.
    uint16_t field4084;
    HalfWords secondAlternative;
    uint8_t alternativeSelector;  ///< 1: the second alternative holds; otherwise the first.
    std::array<uint8_t, 234> rest;
};

struct _PavMt1ProcessMetadata {
    static constexpr uint32_t kUnsetIsoSpeed = 0xFFFFFFFF;
    static constexpr uint16_t kUnsetGain = 0xFFFF;
    static constexpr uint8_t kUnsetTint = 0xFF;

    uint8_t field4325;
    uint8_t field4326;
    uint8_t shutterSelector;  ///< Which of `shutterValues` holds: 1 the first, 0 the second, 2 the third.
    std::array<HalfWords, 3> shutterValues;
    uint8_t whiteBalanceMode;  ///< 0: the colour temperature is fixed for the clip.
    uint8_t whiteBalancePreset;
    uint16_t colorTemperature;  ///< In kelvin.
    uint8_t field4344;
    uint16_t levelR;  ///< The white-balance gains of the shot; 1024 = 1.0.
    uint16_t levelB;
    uint16_t levelG;
    uint8_t field4351;
    uint32_t isoSpeed;
    uint16_t gain;       ///< In 0.01 dB; 32768 = 0 dB.
    uint8_t colorSpace;  ///< 6 is the raw gamut; other values are the library's own gamut codes.
    uint8_t gammaType;   ///< 0 Orsan Log, 1 Orsan Log 2, 10 the sensor's raw transfer.
    uint8_t field4360;
    uint8_t field4361;
    uint8_t field4362;
    uint8_t tint;  ///< In steps, offset by 128.
    uint8_t field4364;
    std::array<uint32_t, 9> colorMatrix;  ///< Row by row; an entry is (value - 2^31) / 2^24.
    std::array<uint8_t, 148> rest;
};

struct _PavMt1VFXMetadata {
    uint16_t field4581;
    std::array<uint8_t, 2> bytes4583;
    uint16_t field4585;
    std::array<uint8_t, 2> bytes4587;
    std::array<uint8_t, 248> rest;
};

struct _PavMt1HighlightPriorityInfo {
    static constexpr uint32_t kUnsetDynamicRange = 0xFFFFFFFF;

    uint16_t versionPair;  ///< Its first byte in the file is the record's version.
    uint8_t field15717;
    uint8_t field15718;
    uint32_t dynamicRange;  ///< In 1/1000.
    uint8_t field15723;
    uint32_t field15724;
    std::array<uint8_t, 19> rest;
};

void ReadFields(FieldReader& in, _PavMt1LensMetadata& record);
void ReadFields(FieldReader& in, _PavMt1ProcessMetadata& record);
void ReadFields(FieldReader& in, _PavMt1VFXMetadata& record);
void ReadFields(FieldReader& in, _PavMt1HighlightPriorityInfo& record);

}  // namespace pav
