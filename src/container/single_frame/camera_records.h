#pragma once

#include <array>
#include <cstdint>

#include "container/single_frame/fixed_text.h"

// What a single-frame raw file says of its sensor, camera and clip. A field of unknown meaning is named for
// its offset in the file.

namespace pav {

class FieldReader;

/// A rate in the low 12 bits and a flag in bit 15.
struct PackedFrameRate {
    static constexpr uint16_t kUnset = 4095;

    uint16_t Rate() const { return bits & 0x0FFF; }

    /// Whether the true rate is a little below `Rate()`, as 23.976 is below 24.
    bool IsFractional() const { return (bits & 0x8000) != 0; }

    uint16_t bits;
};

struct _PavMt1CaptureMetadata {
    /// 0 RGGB, 1 GRBG, 2 GBRG, 3 BGGR.
    uint8_t CfaPattern() const { return cfaCode & 0x0F; }

    uint8_t cfaCode;
    uint8_t byte2084;
    uint16_t imageHeight;  ///< the picture, without margins and peripheral strips
    uint16_t imageWidth;
    uint16_t frameHeight;  ///< all that is stored, the columns to skip included
    uint16_t frameWidth;
    PackedFrameRate captureRate;
    PackedFrameRate frameRate;
    uint8_t bitsPerSampleCode;  ///< 1: 10 bits, 2: 12 bits
    uint16_t word2098;
    uint16_t word2100;
    uint8_t modelCode;
    uint8_t byte2103;
};

/// What surrounds the picture in the stored frame, in pixels.
struct _PavMt1PeripheralPixelInfo {
    static constexpr uint8_t kUnset = 255;

    uint8_t peripheralWidth;
    uint8_t peripheralHeight;
    uint8_t marginRight;
    uint8_t marginLeft;
    uint8_t marginTop;
    uint8_t marginBottom;
    uint8_t skipColumns;  ///< `kUnset` means none
};

struct _PavMt1DeviceInfo {
    FixedText<30> modelName;
    FixedText<30> firmwareVersion;  ///< decimal numbers separated by full stops
    FixedText<30> serialNumber;
    uint16_t word2239;
    FixedText<80> text2241;
    FixedText<12> text2321;
    uint8_t byte2333;
    uint16_t word2334;
    uint16_t word2336;
    std::array<std::array<uint16_t, 2>, 4> pairs2338;
    std::array<uint8_t, 4> bytes2354;
    uint8_t byte2358;
    std::array<uint8_t, 46> rest;
};

struct _PavMt1DeviceInfo2 {
    std::array<uint8_t, 46> bytes2405;
    FixedText<32> text2451;
    uint8_t byte2483;
    std::array<uint8_t, 177> rest;
};

struct _PavMt1RelatedClipInfo {
    FixedText<32> clipName;
    std::array<uint8_t, 32> bytes2693;  ///< this and the next are texts without a terminator
    std::array<uint8_t, 64> bytes2725;
    uint8_t byte2789;
    uint8_t byte2790;
    uint8_t byte2791;
    std::array<uint8_t, 4> bytes2792;
    std::array<uint8_t, 121> rest;
};

struct _PavMt1ClipMetadata {
    uint16_t versionPair;  ///< its first byte in the file is the record's version
    uint16_t word15589;
    FixedText<16> text15591;
    FixedText<8> text15607;
    FixedText<16> text15615;
    uint8_t byte15631;
    uint8_t byte15632;
    uint32_t long15633;
    std::array<uint8_t, 78> rest;
};

void ReadFields(FieldReader& in, _PavMt1CaptureMetadata& record);
void ReadFields(FieldReader& in, _PavMt1PeripheralPixelInfo& record);
void ReadFields(FieldReader& in, _PavMt1DeviceInfo& record);
void ReadFields(FieldReader& in, _PavMt1DeviceInfo2& record);
void ReadFields(FieldReader& in, _PavMt1RelatedClipInfo& record);
void ReadFields(FieldReader& in, _PavMt1ClipMetadata& record);

}  // namespace pav
