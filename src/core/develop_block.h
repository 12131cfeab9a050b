#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "PavSdk.h"
#include "core/lens_correction.h"
#include "core/lut3d.h"
#include "core/tone_curves.h"

namespace pav {

/// Places in a set of four gains or levels. G1 lies on the red row, G2 on the blue one.
enum : size_t { kR, kG1, kG2, kB };

using Gains = std::array<uint32_t, 4>;
inline constexpr uint32_t kUnityGain = 1024;

/// No `shotGain` or `wbGain` is larger. A `shotGain` of 0 leaves its channel as recorded.
inline constexpr uint32_t kMaxGain = 65535;

/// No `toneGain` is larger, so a gain times 2^`toneGain` stays below 2^31.
inline constexpr float kMaxToneGain = 14;

/// Values of `cfaPattern`: the frame's first two rows of two samples. Bit 0 is the column of the red sample
/// and bit 1 its row.
enum : uint32_t { kCfaRGGB, kCfaGRBG, kCfaGBRG, kCfaBGGR };

/// Values of `cropMode`; 0, 1 and 2 are the variants of a frame guide.
enum : uint32_t { kCropModeArea = 0x10000, kCropModeNone = 0x99999999 };

/// Values of `conversion`. Tolvan Gamut stands for the raw gamut too.
enum : uint32_t {
    kConversionMirelToBT709 = 0x10000,
    kConversionMirelToDCIP3 = 0x10001,
    kConversionTolvanToBT709 = 0x20000,
    kConversionTolvanToDCIP3 = 0x20001,
    kConversionTolvanToBT2020 = 0x20002,
    kConversionNone = 0x99999999,
};

/// Values of `cameraVariant`: where a frame's colour metadata comes from.
enum : uint32_t {
    kVariantLog = 1,             ///< log-coded, balanced in the camera
    kVariantRawCodes = 2,        ///< raw codes without white-balance packets
    kVariantFirstPacket = 257,   ///< linear raw with the first-layout white-balance packet
    kVariantSecondPacket = 258,  ///< linear raw with the second-layout packet
};

/// Values of `metadataMode`; 1 and 2 are partial. Only with full metadata are the samples linear.
enum : uint32_t { kMetadataFull = 0, kMetadataNone = 3 };

/// The sixteen words of a frame's codec record, as the decoder library takes them.
using CodecParams = std::array<uint32_t, 16>;
enum : size_t { kCodecWidth = 1, kCodecHeight = 2, kCodecBitDepth = 5, kCodecTileCount = 6 };

/// A rectangle by its edges.
struct EdgeRect {
    int32_t x0, x1, y0, y1;
};

/// Taps 0 to 16 of a symmetric low-pass filter at half-sample spacing; each phase sums to 16384.
using ResizeFilter = std::array<int32_t, 17>;

/// One 3D LUT, or none.
struct LutRef {
    std::shared_ptr<const Lut3D> table;
    /// The LUT's place in the directory, by which a GPU context finds its copy.
    int slot = -1;

    explicit operator bool() const { return table != nullptr; }
};

/// All that a developer knows of a frame besides its pixels. Preparation fills it, starting from zero, and
/// refuses any frame whose values would divide by zero or reach outside a table; developers only read it.
struct PavDevelopBlock {
    // White balance and sensor levels.
    Gains shotGain{};    ///< as recorded
    Gains wbGain{};      ///< to apply
    Gains wbLevel{};     ///< reference levels of the second-layout packet
    Gains wbGainBase{};  ///< before the rescaling of kVariantSecondPacket
    std::array<int32_t, 4> blackLevel{};
    uint32_t cfaPattern = 0;

    // The sensor area, in pixels of the decoded frame. From the frame's origin come the peripheral strips,
    // then the margins, then the image.
    int32_t periphWidth = 0;
    int32_t periphHeight = 0;
    uint32_t marginRight = 0;
    int32_t marginLeft = 0;  ///< rounded up to a multiple of the development scale
    int32_t marginTop = 0;   ///< likewise
    uint32_t marginBottom = 0;
    uint32_t skipColumns = 0;  ///< samples of each stored row that are no part of the sensor area

    // The frame.
    uint32_t acesIdtType = 0;    ///< a PavAcesIDT; 0 unless the output is ACES
    uint16_t shotColorTemp = 0;  ///< kelvin; 0 for a movie with full metadata that was not balanced by kelvin
    bool halfHeight = false;     ///< the image has twice the rows of the stored frame
    bool is4096x1080 = false;
    uint32_t colorSpace = 0;  ///< the recorded PavColorSpace
    uint32_t cropMode = 0;
    uint32_t conversion = 0;
    bool defaultDevelop = false;
    uint32_t scaleMode = 0;       ///< a PavDownscale without area mode or guide
    uint32_t gammaType = 0;       ///< the recorded PavGamma: OrsanLog, OrsanLog2 or Raw
    bool colorTempFixed = false;  ///< `colorTempValue` holds for the whole clip
    uint32_t colorTempValue = 0;  ///< kelvin, recorded or else estimated; chooses the ACES illuminant
    uint32_t bitsPerSample = 0;   ///< of the raw samples
    int32_t drIndex = 0;          ///< exposure step of the camera's dynamic range
    uint32_t toneIndex = 0;       ///< exposure step after the ISO change and the exposure shift
    float toneGain = 0;           ///< stops that `toneIndex` does not absorb

    // Geometry.
    PavRect scaledRect{};  ///< the whole crop in the developed image
    std::array<uint32_t, 2> devOrigin{};
    std::array<uint32_t, 2> devSize{};  ///< developed width and height of the whole crop
    PavRect srcRect{};                  ///< this device's band, before its rows are doubled
    PavRect validRect{};                ///< the part of the developed band that this device delivers
    PavRect cropRect{};                 ///< the crop asked for, in image pixels
    uint32_t outWidth = 0;              ///< of the picture fitted into the output
    uint32_t outRows = 0;               ///< of that picture in this device's band
    EdgeRect markerRect{};              ///< the frame guide in the output band; its edges lie outside it
    EdgeRect imageRect{};               ///< the picture in the output band; x1 and y1 are exclusive
    ResizeFilter resizeFilterH{};
    ResizeFilter resizeFilterV{};
    bool hostResize = false;  ///< the developed image is resized afterwards
    bool hostOutput = false;  ///< a GPU leaves the output layout to the host

    // Colour.
    uint32_t cameraVariant = 0;
    std::array<float, 9> colorMatrix{};  ///< row by row
    float dynamicRange = 0;              ///< the camera's, divided by 1000; at most 16 with full metadata
    CodecParams codecParams{};
    bool decompressedInput = false;  ///< the input is compressed, and the developer gets it decompressed
    bool develop = false;
    uint32_t modelCode = 0;

    // Conversion tables.
    std::shared_ptr<const ToneCurveTables> curves;  ///< owns the three below
    CurveRef toneCurve;                             ///< linear to the recorded gamma at `toneIndex`
    CurveRef inputCurve;                            ///< recorded codes to linear
    CurveRef outputCurve;
    LutRef lut3d;
    bool lutRequired = false;
    bool outputCurveRequired = false;
    bool halvoLutRequired = false;  ///< `lut3d` is applied although the gamut stays

    tagLensCorrectionInfo lensInfo{};

    uint32_t metadataMode = 0;
    bool wbPacket2Used = false;
    bool drScaleOn = false;  ///< the dynamic range comes from the metadata
    float drScale = 0;       ///< the dynamic range over 16000 where it exceeds that, else 1
    int32_t wbPacketOffset = 0;
};

}  // namespace pav
