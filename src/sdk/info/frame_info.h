#pragma once

#include <array>
#include <cstdint>

#include "container/movie/img_processing_set.h"
#include "container/single_frame/vrf_frame.h"
#include "sdk/info/info_output.h"
#include "sdk/prepare/color_matrix.h"

namespace pav {

/// Each writes the item that `infoCode` names. An unknown code succeeds and writes nothing.
PavError WriteSingleFrameInfo(const PavVRFFrame& file, uint32_t infoCode, InfoOutput output);
PavError WriteMovieInfo(const OskImgProcessingSet& movie, uint32_t infoCode, InfoOutput output);

// How both kinds report what they have in common.

/// The bits of an aperture that was recorded the other way, or not at all.
inline constexpr uint32_t kUnknownAperture = 0xFFFFFFFF;

constexpr uint8_t ReportedDepth(uint8_t bits) {
    return bits == 14 ? 12 : bits;
}

/// The bits of a signed byte, -128 being unknown. A recorded tint has 128 for none, and 255 when it is unset.
constexpr uint8_t ReportedTint(uint8_t recorded) {
    return recorded == 255 ? 128 : static_cast<uint8_t>(recorded + 128);
}

ColorMatrix ReportedMatrix(const std::array<uint32_t, 9>& recorded);

}  // namespace pav
