#pragma once

#include <array>
#include <cstdint>

#include "container/util/object.h"

// What the getters of a movie-frame header hand out. A field of unknown meaning is named for its offset in
// the box or pack it comes from.
namespace pav {

/// The codec parameters. The fields from `word12` on are, in order, the sixteen words the decoder takes.
struct tagPAV_OMP1_T {
    uint16_t word8 = 0;
    uint16_t word10 = 0;
    uint16_t word12 = 0;
    uint32_t codedWidth = 0;
    uint32_t codedHeight = 0;
    uint32_t long24 = 0;
    uint32_t long28 = 0;
    uint8_t bitsPerSample = 0;
    uint8_t tileCount = 0;
    uint8_t cfaPattern = 0;
    uint8_t byte34High = 0;
    uint8_t byte34Low = 0;
    uint8_t byte35Bit7 = 0;
    uint8_t byte35Bit6 = 0;
    uint32_t long36 = 0;
    uint8_t hasMainExtension = 0;
    uint8_t hasBitDepthTransformation = 0;
    uint32_t bitDepthTransformation = 0;
};

struct tagPAV_IAD1_T {
    uint16_t frameWidth = 0;
    uint16_t frameHeight = 0;
    uint16_t imageAreaCount = 0;
    uint16_t opticalBlackAreaCount = 0;
    uint16_t availableAreaCount = 0;
};

enum class ImageAreaKind : uint32_t {
    kImage = 0,         ///< The picture.
    kOpticalBlack = 1,  ///< Masked reference pixels.
    kAvailable = 2,     ///< The picture with its usable margins.
};

/// All four edges lie inside the area.
struct tagPAV_IMAGE_AREA {
    uint16_t left = 0;
    uint16_t top = 0;
    uint16_t right = 0;
    uint16_t bottom = 0;
};

/// Frames per second, as a fraction whose denominator is 1000 or 1001.
struct FrameRateFraction {
    uint32_t numerator = 0;
    uint32_t denominator = 0;
};

struct tagPAV_METADATA_IMG_PROCESSING {
    std::array<int32_t, 9> colorMatrix{};  ///< Row by row; 2048 is 1.0.
    std::array<int32_t, 4> elements9{};
};

struct tagPAV_IMG_PROCESSING_PACK {
    uint16_t version = 0;
    std::array<uint16_t, 5> words16{};
    uint8_t byte26 = 0;
    uint8_t gammaCode = 0;       ///< 0 is the sensor's raw transfer.
    uint8_t colorSpaceCode = 0;  ///< 0 is the raw gamut.
    std::array<uint16_t, 8> words32{};
    std::array<uint16_t, 6> words52{};
    uint32_t rawR = 0;  ///< The shot's gains are `rawR / denR` and `rawB / denB`.
    uint32_t rawB = 0;
    uint32_t denR = 0;
    uint32_t denB = 0;
    std::array<uint32_t, 4>
        referenceGains{};                   ///< R and B under tungsten light, then in daylight; 128 is 1.0.
    std::array<uint32_t, 9> colorMatrix{};  ///< Row by row; an entry is (value - 2^31) / 2^24.
    uint8_t byte176 = 0;
    uint8_t byte177 = 0;
    std::array<uint8_t, 16> bytes180{};
};

struct tagPAV_EXPOSURE_PACK {
    static constexpr uint8_t kIsoSpeed = 1;
    static constexpr uint8_t kGain = 2;
    static constexpr uint32_t kNoDynamicRange = 0xFFFFFFFF;

    uint16_t version = 0;
    std::array<uint16_t, 2> aperture{};  ///< The low and the high half of the reported value.
    std::array<uint16_t, 2> shutter{};   ///< A fraction, read as `shutterKind` says.
    uint32_t isoNumerator = 0;           ///< Offset by 2^31. Of an ISO speed or a gain in dB, by `isoKind`.
    uint32_t isoDenominator = 0;
    uint16_t word28 = 0;
    uint16_t word30 = 0;
    uint32_t dynamicRangeCode = 0;  ///< In 1/256 %, or `kNoDynamicRange`.
    uint8_t apertureKind = 0;
    uint8_t shutterKind = 0;  ///< 1: seconds, 2: degrees, 3: hertz.
    uint8_t isoKind = 0;      ///< `kIsoSpeed` or `kGain`.
    uint8_t byte39 = 0;       ///< How `word28` and `word30` combine.
};

struct tagPAV_WHITEBALANCE_PACK {
    uint16_t version = 0;
    uint8_t mode = 0;  ///< 0: the colour temperature is fixed for the clip.
    uint8_t preset = 0;
    uint8_t byte14 = 0;
    uint16_t colorTemperature = 0;  ///< Kelvin.
    uint8_t tint = 0;               ///< 255 when unset.
};

struct tagPAV_BINARYGROUP_PACK_T {
    uint16_t version = 0;
    uint32_t userBits = 0;
};

struct tagPAV_FOCUS_PACK {
    uint16_t version = 0;
    uint32_t focus = 0;
};

/// A term of 0 or 65535 leaves its fraction unset.
struct tagPAV_ZOOM_PACK {
    uint16_t version = 0;
    uint16_t focalNumerator = 0;
    uint16_t focalDenominator = 0;
    uint16_t word16 = 0;
    uint16_t word18 = 0;
    uint16_t scaleNumerator = 0;  ///< A factor on the focal length.
    uint16_t scaleDenominator = 0;
};

struct tagPAV_MENU_SETTING_PACK {
    uint16_t version = 0;
    std::array<uint8_t, 5> bytes20{};
    uint8_t byte28 = 0;
    uint8_t byte29 = 0;
    uint8_t byte30 = 0;
    uint8_t byte31 = 0;
    uint8_t byte32 = 0;
    uint8_t byte100 = 0;
    uint8_t byte101 = 0;
    uint8_t byte25 = 0;
    uint8_t byte26 = 0;
    uint8_t byte96 = 0;
};

struct _PavXsdDateAndTime {
    uint16_t year = 0;
    uint8_t month = 0;
    uint8_t day = 0;
    uint8_t hour = 0;
    uint8_t minute = 0;
    uint8_t second = 0;
    uint8_t reserved1 = 0;
    int8_t timeZoneSign = 0;  ///< -1 west of Greenwich, otherwise 0.
    uint8_t timeZoneHours = 0;
    uint8_t timeZoneMinutes = 0;
    uint8_t reserved2 = 0;
};

class CPavXsdDateAndTime : public CUObject, public _PavXsdDateAndTime {};

struct ZUL_DEVELOP_PARAM_DATA_T {
    uint16_t colorTemperature = 0;  ///< Kelvin.
};

}  // namespace pav
