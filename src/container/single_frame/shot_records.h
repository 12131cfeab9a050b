#pragma once

#include <array>
#include <cstdint>

#include "container/records/half_words.h"

// What a single-frame raw file says of the settings it was shot with. A field of unknown meaning is named for
// its offset in the file.

namespace pav {

class FieldReader;

struct _PavMt1LensMetadata {
    uint16_t focalLength;
    uint16_t word4071;
    uint16_t word4073;
    uint8_t byte4075;
    float focusPosition;
    HalfWords apertureF;  ///< the bits of a float, as is `apertureT`
    uint16_t ndFilter;
    HalfWords apertureT;
    uint8_t apertureKind;  ///< 1: `apertureT` holds; otherwise `apertureF`
    std::array<uint8_t, 234> rest;
};

struct _PavMt1ProcessMetadata {
    static constexpr uint32_t kUnsetIsoSpeed = 0xFFFFFFFF;
    static constexpr uint16_t kUnsetGain = 0xFFFF;
    static constexpr uint8_t kUnsetTint = 0xFF;

    uint8_t byte4325;
    uint8_t byte4326;
    uint8_t shutterKind;  ///< which of `shutterValues` holds: 1 the first, 0 the second, 2 the third
    std::array<HalfWords, 3> shutterValues;
    uint8_t whiteBalanceMode;  ///< 0: the colour temperature is fixed for the clip
    uint8_t whiteBalancePreset;
    uint16_t colorTemperature;  ///< kelvin
    uint8_t whiteBalanceAdjustment;
    uint16_t levelR;  ///< the white-balance gains of the shot; 1024 is 1.0
    uint16_t levelB;
    uint16_t levelG;
    uint8_t byte4351;
    uint32_t isoSpeed;
    uint16_t gain;       ///< in 0.01 dB; 32768 is 0 dB
    uint8_t colorSpace;  ///< 6 is the raw gamut; other values are the library's own gamut codes
    uint8_t gammaType;   ///< 0: OrsanLog, 1: OrsanLog2, 10: the sensor's raw transfer
    uint8_t byte4360;
    uint8_t byte4361;
    uint8_t byte4362;
    uint8_t tint;  ///< in steps, offset by 128
    uint8_t byte4364;
    std::array<uint32_t, 9> colorMatrix;  ///< row by row; an entry is (value - 2^31) / 2^24
    std::array<uint8_t, 148> rest;
};

struct _PavMt1VFXMetadata {
    uint16_t word4581;
    std::array<uint8_t, 2> bytes4583;
    uint16_t word4585;
    std::array<uint8_t, 2> bytes4587;
    std::array<uint8_t, 248> rest;
};

struct _PavMt1HighlightPriorityInfo {
    static constexpr uint32_t kUnsetDynamicRange = 0xFFFFFFFF;

    uint16_t versionPair;  ///< its first byte in the file is the record's version
    uint8_t byte15717;
    uint8_t byte15718;
    uint32_t dynamicRange;  ///< in 1/1000
    uint8_t byte15723;
    uint32_t long15724;
    std::array<uint8_t, 19> rest;
};

void ReadFields(FieldReader& in, _PavMt1LensMetadata& record);
void ReadFields(FieldReader& in, _PavMt1ProcessMetadata& record);
void ReadFields(FieldReader& in, _PavMt1VFXMetadata& record);
void ReadFields(FieldReader& in, _PavMt1HighlightPriorityInfo& record);

}  // namespace pav
