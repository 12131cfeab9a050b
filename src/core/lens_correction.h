#pragma once

#include <array>
#include <cstdint>

namespace pav {

inline constexpr int kLensPoints = 24;
inline constexpr int kRadiusTableSize = 14001;

/// Lens radii are in image-height units: 4095 of them are 21.635 mm.
inline constexpr float kImageHeightMm = 21.635F;
inline constexpr float kImageHeightUnits = 4095.0F;

/// Values of `peripheralOn`; any other means no correction.
enum : uint32_t { kPeripheralByShadingTable = 1, kPeripheralByControlPoints = 2 };

/// What the three lens corrections need. GPU kernels read these very bytes.
struct tagLensCorrectionInfo {
    uint32_t peripheralOn;
    uint32_t chromaticOn;
    uint32_t distortionOn;
    float pixelPitch;  ///< mm

    uint32_t peripheralCount;
    std::array<uint32_t, kLensPoints> peripheralValue;  ///< 8191 is no fall-off
    std::array<uint32_t, kLensPoints> peripheralRadius;
    std::array<uint32_t, 2> shadingParam;
    std::array<uint32_t, 256> shadingTable;  ///< 512 is a gain of 1
    float peripheralGain;                    ///< strength

    uint32_t chromaticCount;
    uint32_t reserved1;
    std::array<float, kLensPoints> chromaticRed;  ///< lateral shift
    std::array<float, kLensPoints> chromaticBlue;
    std::array<uint32_t, kLensPoints> chromaticRadius;
    uint32_t reserved2;
    float chromaticScale;  ///< strength

    uint32_t distortionCount;
    std::array<int32_t, kLensPoints> distortionValue;  ///< 16384 is no distortion
    std::array<uint32_t, kLensPoints> distortionRadius;
    std::array<float, kRadiusTableSize> radiusTable;  ///< relative radial displacement by radius
    float distortionScale;                            ///< strength
};
static_assert(sizeof(tagLensCorrectionInfo) == 57756);

}  // namespace pav
