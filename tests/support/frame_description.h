#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace pav::test {

/// How the camera recorded the frame. The numbers are the camera variants of the development block.
enum class FrameVariant : uint32_t {
    kLog = 1,             ///< Balanced and log-encoded in the camera. Only single-frame files of it develop.
    kRawCurve = 2,        ///< Balanced, with the sensor's raw transfer and partial metadata.
    kFirstPacket = 257,   ///< Linear, with a first-layout white-balance packet.
    kSecondPacket = 258,  ///< Linear, with a second-layout white-balance packet.
};

enum class FrameGamma { kOrsanLog, kOrsanLog2, kRaw };

/// All but `kRaw` are the codes both frame kinds store. A movie frame cannot tell `kBT709` from `kRaw`.
enum class FrameGamut : uint8_t { kBT709 = 0, kMirel = 1, kTolvan = 2, kBT2020 = 3, kRaw = 6 };

/// The colours of the first two rows of the mosaic.
enum class FrameCfa : uint8_t { kRGGB = 0, kGRBG = 1, kGBRG = 2, kBGGR = 3 };

/// Usable samples around the picture.
struct FrameMargins {
    uint8_t left = 8;
    uint8_t top = 8;
    uint8_t right = 8;
    uint8_t bottom = 8;
};

/// Radii are in image-height units (4095 is 21.635 mm) and strengths in percent. A curve has at most 23
/// points; a basic packet stores the first six.
struct LensDescription {
    struct Peripheral {
        bool on = false;
        int16_t strength = 100;
        std::vector<uint16_t> radii = {0, 800, 1600, 2400, 3200, 4095};
        std::vector<uint16_t> values = {8192, 8100, 7800, 7300, 6600, 5700};

        /// The sensor's shading registers. The gain at a radius of r samples is entry
        /// r^2 / 2^(shadingExponent + 4) of the table, 512 being 1.0.
        uint32_t shadingMode = 0;  ///< 1 scales the index by 0.75. Movie frames cannot store it.
        uint32_t shadingExponent = 0;
        std::array<uint16_t, 256> shadingTable = RisingShadingTable();
    };
    struct Chromatic {
        bool on = false;
        int16_t strength = 100;
        std::vector<uint16_t> radii = {700, 1400, 2100, 2800, 3500, 4095};
        std::vector<uint16_t> red = {16400, 16416, 16432, 16448, 16464, 16480};  ///< 16384 is no shift.
        std::vector<uint16_t> blue = {16368, 16352, 16336, 16320, 16304, 16288};
    };
    struct Distortion {
        bool on = false;  ///< Needs an extended packet.
        int16_t strength = 100;
        std::vector<uint16_t> radii = {0, 800, 1600, 2400, 3200, 4095};
        std::vector<uint16_t> values = {16384, 16360, 16290, 16170, 16000, 15760};  ///< 16384 is none.
    };

    /// 512, 513, ...: from no gain at the centre to one and a half.
    static std::array<uint16_t, 256> RisingShadingTable();

    uint16_t id = 61182;  ///< The one lens whose distortion is corrected.
    std::string name = "50mm F1.4";
    uint16_t pixelPitch = 5360;  ///< Nanometres.
    bool extendedPacket = true;
    Peripheral peripheral;
    Chromatic chromatic;
    Distortion distortion;
};

/// The words of the codec record that do not follow from the frame's size, depth and pattern.
struct CodecDescription {
    uint16_t version = 0x0100;
    uint8_t tileCount = 4;
    std::optional<uint8_t> bitDepthTransformation;  ///< Its presence adds the main extension.
};

/// What the writers of both frame kinds need to know. As it stands it describes a small frame with full
/// metadata, in which a mosaic of equal samples develops to grey; `DescribeFrame` gives the other variants.
struct FrameDescription {
    uint16_t imageWidth = 64;
    uint16_t imageHeight = 48;
    FrameMargins margins;
    uint8_t periphWidth = 0;   ///< Masked columns left of the left margin.
    uint8_t periphHeight = 0;  ///< Masked rows above the top margin.
    uint8_t skipColumns = 0;   ///< Padding at the end of each packed row. Only single-frame files store it.
    bool halfHeight = false;   ///< Half of the picture's rows are stored; they must outnumber the other rows.
    FrameCfa cfa = FrameCfa::kRGGB;
    uint8_t bitsPerSample = 12;

    FrameVariant variant = FrameVariant::kFirstPacket;
    /// 0 is full metadata, which the two packet variants need and `kRawCurve` must not have. Movie frames
    /// tell 1, 2 and 3 apart; in a single-frame file they all read as 3.
    uint8_t metadataMode = 0;
    FrameGamma gamma = FrameGamma::kRaw;  ///< One of the log curves for `kLog`, otherwise `kRaw`.
    FrameGamut gamut = FrameGamut::kRaw;

    uint8_t modelCode = 7;               ///< Single-frame files.
    uint32_t movieModelId = 0x40000206;  ///< Movie frames; this one stands for model code 7.
    std::string modelName = "IVU Elm";
    std::string firmware = "1.0.0.0";
    std::string serialNumber = "000123456789";

    /// R, G1, G2, B on the 14-bit scale. Only the packet variants store it.
    std::array<uint16_t, 4> blackLevel = {2048, 2048, 2048, 2048};

    /// The shot's gains; 1024 is 1.0, and so is green. Multiples of 8 survive every variant.
    uint16_t gainR = 1024;
    uint16_t gainB = 1024;
    /// The camera's calibration, 128 being 1.0: R and B under tungsten light, then R and B in daylight.
    std::array<uint16_t, 4> referenceGains = {100, 192, 128, 128};
    uint16_t colorTemperature = 5600;  ///< Kelvin.
    bool colorTemperatureFixed = false;

    /// The gain code (0.01 dB, 32768 being 0 dB) is for frames without an ISO speed.
    std::optional<uint32_t> iso = 800;
    std::optional<uint16_t> gainCode;
    std::optional<uint32_t> dynamicRange = 16000;  ///< In 0.1 %.

    /// Row by row, 2048 being 1.0, for `kRawCurve` and `kSecondPacket`.
    std::array<int16_t, 9> colorMatrix = {2048, 0, 0, 0, 2048, 0, 0, 0, 2048};
    /// What `kFirstPacket` has in place of a matrix. A saturation of 256 and zeros change nothing.
    int16_t saturation = 256;
    std::array<int16_t, 2> hueTerms = {0, 0};
    std::array<int16_t, 2> chromaGains = {0, 0};

    LensDescription lens;
    CodecDescription codec;

    /// Samples in a row of the mosaic that the decoder delivers and a host hands over as 16-bit samples.
    uint32_t MosaicWidth() const { return periphWidth + margins.left + imageWidth + margins.right; }

    /// Samples in a row of packed raw data.
    uint32_t StoredWidth() const { return MosaicWidth() + skipColumns; }

    /// Rows of the mosaic, packed or not.
    uint32_t StoredHeight() const {
        return periphHeight + margins.top + (halfHeight ? imageHeight / 2 : imageHeight) + margins.bottom;
    }
};

/// The default frame with the metadata mode, gamma, gamut and depth that go with a variant.
FrameDescription DescribeFrame(FrameVariant variant);

}  // namespace pav::test
