/*
 * Holds the DPX headers as plain values, filled by the matching `ReadFields` overloads and handed
 * out by `PavDPXFrame`. Numbers are in the host's byte order, but otherwise as stored, without any
 * check of their range. By the standard's convention an undefined number has all its bits set,
 * which makes an undefined float a NaN: test it with `std::isnan`, not by comparison.
 */
#pragma once

#include <array>
#include <cstdint>

#include "container/single_frame/fixed_text.h"

// The five headers of a DPX file. SMPTE 268M gives the meaning of their fields.

namespace pav {

class FieldReader;

struct _DpxFileInfo {
    uint32_t magic;
    // Counted from the start of the file; `PavDPXFrame::ReadImageData` adds its offset to this.
    uint32_t imageDataOffset;
    FixedText<8> version;
    uint32_t fileSize;
    uint32_t dittoKey;
    // The generic part spans the first three headers, 768 + 640 + 256 = 1664 bytes. The getters
    // use fixed offsets and do not consult these lengths.
    uint32_t genericHeaderLength;
    uint32_t industryHeaderLength;
    uint32_t userDataLength;
    FixedText<100> fileName;
    FixedText<24> creationTime;
    FixedText<100> creator;
    FixedText<200> projectName;
    FixedText<200> rightsStatement;
    uint32_t encryptionKey;
};

struct DpxImageElement {
    uint32_t dataSign;
    uint32_t referenceLowCode;
    float referenceLowQuantity;
    uint32_t referenceHighCode;
    float referenceHighQuantity;
    uint8_t descriptor;
    uint8_t transferCharacteristic;
    uint8_t colorimetricSpecification;
    uint8_t bitDepth;
    uint16_t packing;
    uint16_t encoding;
    // Counted from the start of the file, like `imageDataOffset`, but for this element alone.
    uint32_t dataOffset;
    uint32_t endOfLinePadding;
    uint32_t endOfImagePadding;
    FixedText<32> description;
};

struct _DpxImageInfo {
    uint16_t orientation;
    uint16_t elementCount;  ///< as stored: it may exceed the size of `elements`
    uint32_t pixelsPerLine;
    uint32_t linesPerElement;
    // A loop over `elementCount` must also stop at 8.
    std::array<DpxImageElement, 8> elements;
};

struct _DpxImageSourceInfo {
    uint32_t xOffset;
    uint32_t yOffset;
    float xCenter;
    float yCenter;
    uint32_t xOriginalSize;
    uint32_t yOriginalSize;
    FixedText<100> fileName;
    FixedText<24> creationTime;
    FixedText<32> deviceName;
    FixedText<32> deviceSerialNumber;
    std::array<uint16_t, 4> borderValidity;  ///< left, right, top, bottom
    uint32_t pixelAspectHorizontal;
    uint32_t pixelAspectVertical;
    float xScannedSize;
    float yScannedSize;
};

struct _DpxMotionPictureFilmInfo {
    // This and the next four are digits kept as text, so the file's byte order does not affect
    // them.
    FixedText<2> manufacturerId;
    FixedText<2> filmType;
    FixedText<2> perforationOffset;
    FixedText<6> prefix;
    FixedText<4> count;
    FixedText<32> format;
    uint32_t framePosition;
    uint32_t sequenceLength;
    uint32_t heldCount;
    float frameRate;
    float shutterAngle;
    FixedText<32> frameIdentification;
    FixedText<100> slateInformation;
};

struct _DpxTelevisionInfo {
    // Two decimal digits to a byte, with the hours in the highest byte; `PavDPXFrame::GetTimecode`
    // unpacks it.
    uint32_t timeCode;
    uint32_t userBits;
    uint8_t interlace;
    uint8_t fieldNumber;
    uint8_t videoSignalStandard;
    uint8_t padding;
    float horizontalSamplingRate;
    float verticalSamplingRate;
    float frameRate;
    float timeOffset;
    float gamma;
    float blackLevel;
    float blackGain;
    float breakpoint;
    float whiteLevel;
    float integrationTime;
};

void ReadFields(FieldReader& in, _DpxFileInfo& header);
void ReadFields(FieldReader& in, _DpxImageInfo& header);
void ReadFields(FieldReader& in, _DpxImageSourceInfo& header);
void ReadFields(FieldReader& in, _DpxMotionPictureFilmInfo& header);
void ReadFields(FieldReader& in, _DpxTelevisionInfo& header);

}  // namespace pav
