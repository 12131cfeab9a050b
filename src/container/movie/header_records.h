#pragma once

#include <array>
#include <cstdint>

#include "container/util/object.h"

// What the getters of a movie-frame header hand out. A field of unknown meaning is named for its offset in
// the box or pack it comes from.

namespace pav {

/// The codec parameters. The fields from `word12` on are, in order, the sixteen words the decoder takes.
struct tagPAV_OMP1_T {
    uint16_t word8;
    uint16_t word10;
    uint16_t word12;
    uint32_t codedWidth;
    uint32_t codedHeight;
    uint32_t long24;
    uint32_t long28;
    uint8_t bitsPerSample;
    uint8_t tileCount;
    uint8_t cfaPattern;
    uint8_t byte34High;
    uint8_t byte34Low;
    uint8_t byte35Bit7;
    uint8_t byte35Bit6;
    uint32_t long36;
    uint8_t hasMainExtension;
    uint8_t hasBitDepthTransformation;
    uint32_t bitDepthTransformation;
};

struct tagPAV_IAD1_T {
    uint16_t frameWidth;
    uint16_t frameHeight;
    uint16_t imageAreaCount;
    uint16_t opticalBlackAreaCount;
    uint16_t availableAreaCount;
};

enum class ImageAreaKind : uint32_t {
    kImage = 0,         ///< the picture
    kOpticalBlack = 1,  ///< masked reference pixels
    kAvailable = 2,     ///< the picture with its usable margins
};

/// All four edges lie inside the area.
struct tagPAV_IMAGE_AREA {
    uint16_t left;
    uint16_t top;
    uint16_t right;
    uint16_t bottom;
};

/// Frames per second, as a fraction whose denominator is 1000 or 1001.
struct FrameRateFraction {
    uint32_t numerator;
    uint32_t denominator;
};

struct tagPAV_METADATA_IMG_PROCESSING {
    std::array<int32_t, 9> colorMatrix;  ///< row by row; 2048 is 1.0
    std::array<int32_t, 4> elements9;
};

struct tagPAV_IMG_PROCESSING_PACK {
    uint16_t version;
    std::array<uint16_t, 5> words16;
    uint8_t byte26;
    uint8_t gammaCode;       ///< 0 is the sensor's raw transfer
    uint8_t colorSpaceCode;  ///< 0 is the raw gamut
    std::array<uint16_t, 8> words32;
    std::array<uint16_t, 6> words52;
    uint32_t rawR;  ///< the shot's gains are `rawR / denR` and `rawB / denB`
    uint32_t rawB;
    uint32_t denR;
    uint32_t denB;
    std::array<uint32_t, 4> referenceGains;  ///< R and B in warm light, then in daylight; 128 is 1.0
    std::array<uint32_t, 9> colorMatrix;     ///< row by row; an entry is (value - 2^31) / 2^24
    uint8_t byte176;
    uint8_t byte177;
    std::array<uint8_t, 16> bytes180;
};

struct tagPAV_EXPOSURE_PACK {
    static constexpr uint8_t kIsoSpeed = 1;
    static constexpr uint8_t kGain = 2;
    static constexpr uint32_t kNoDynamicRange = 0xFFFFFFFF;

    uint16_t version;
    std::array<uint16_t, 2> aperture;  ///< the low and the high half of the reported value
    std::array<uint16_t, 2> shutter;   ///< a fraction, read as `shutterKind` says
    uint32_t isoNumerator;             ///< of an ISO speed or a gain in dB, offset by 2^31
    uint32_t isoDenominator;
    uint16_t filterNumerator;
    uint16_t filterDenominator;
    uint32_t dynamicRangeCode;  ///< in 1/256 %, or `kNoDynamicRange`
    uint8_t apertureKind;
    uint8_t shutterKind;  ///< 1: seconds, 2: degrees, 3: hertz
    uint8_t isoKind;      ///< `kIsoSpeed` or `kGain`
    uint8_t filterKind;   ///< 1: the ND filter's fraction is in stops, 2: it is the light let through
};

struct tagPAV_WHITEBALANCE_PACK {
    uint16_t version;
    uint8_t mode;  ///< 0: the colour temperature is fixed for the clip
    uint8_t preset;
    uint8_t adjustment;
    uint16_t colorTemperature;  ///< kelvin
    uint8_t tint;               ///< 255 when unset
};

struct tagPAV_BINARYGROUP_PACK_T {
    uint16_t version;
    uint32_t userBits;
};

struct tagPAV_FOCUS_PACK {
    uint16_t version;
    uint32_t focus;
};

/// A term of 0 or 65535 leaves its fraction unset.
struct tagPAV_ZOOM_PACK {
    uint16_t version;
    uint16_t focalNumerator;
    uint16_t focalDenominator;
    uint16_t word16;
    uint16_t word18;
    uint16_t scaleNumerator;  ///< a factor on the focal length
    uint16_t scaleDenominator;
};

struct tagPAV_MENU_SETTING_PACK {
    uint16_t version;
    std::array<uint8_t, 5> bytes20;
    uint8_t byte28;
    uint8_t byte29;
    uint8_t byte30;
    uint8_t byte31;
    uint8_t byte32;
    uint8_t byte100;
    uint8_t byte101;
    uint8_t byte25;
    uint8_t byte26;
    uint8_t byte96;
};

struct _PavXsdDateAndTime {
    uint16_t year;
    uint8_t month;
    uint8_t day;
    uint8_t hour;
    uint8_t minute;
    uint8_t second;
    uint8_t reserved1;
    int8_t timeZoneSign;  ///< -1 west of Greenwich, otherwise 0
    uint8_t timeZoneHours;
    uint8_t timeZoneMinutes;
    uint8_t reserved2;
};

class CPavXsdDateAndTime : public CUObject, public _PavXsdDateAndTime {};

struct ZUL_DEVELOP_PARAM_DATA_T {
    uint16_t colorTemperature;  ///< kelvin
};

}  // namespace pav
