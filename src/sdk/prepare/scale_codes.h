#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "PavSdk.h"
#include "sdk/prepare/image_size.h"

// What the values of `downscale` mean.

namespace pav {

/// `downscale` without its top four bits.
constexpr uint32_t ScaleCodeOf(uint32_t downscale) {
    return downscale & ~uint32_t{kPavDownscaleAreaMode};
}

constexpr bool IsAreaMode(uint32_t downscale) {
    return (downscale & kPavDownscaleAreaMode) == kPavDownscaleAreaMode;
}

bool IsKnownDownscale(uint32_t downscale);

/// The two fields of the development block that a `downscale` word stands for.
struct ScaleAndCropMode {
    uint32_t scaleMode;
    uint32_t cropMode;
};
ScaleAndCropMode SplitDownscale(uint32_t downscale);

/// The output size of a mode that names one.
std::optional<ImageSize> FixedOutputSize(uint32_t scaleMode);

/// By how much any other mode divides the width and the height.
uint32_t OutputDivisor(uint32_t scaleMode);

/// How much of that division happens on the mosaic, before it is developed.
uint32_t BayerDivisor(uint32_t scaleMode);

/// From a first to a last column or row.
struct Extent {
    int32_t begin, end;
};

/// The frame guides of a scale mode, in output pixels.
struct FrameGuides {
    uint32_t code;                      ///< The scale mode.
    std::array<Extent, 3> columns;      ///< By crop mode.
    std::optional<Extent> pictureRows;  ///< Where the picture lies, if not in the middle.
};

/// Null for a mode without guides.
const FrameGuides* FindFrameGuides(uint32_t scaleMode);

}  // namespace pav
