#pragma once

#include <cstdint>
#include <optional>

#include "container/movie/img_processing_set.h"
#include "sdk/prepare/color_matrix.h"
#include "sdk/prepare/frame_header.h"

// The colour items of a movie frame. Each comes from the white-balance or the image-processing pack; a frame
// with full metadata may lack those, and then its packets stand in. None means that nothing gives the item.

namespace pav {

std::optional<uint8_t> MovieWbMode(const OskImgProcessingSet& movie);
std::optional<uint8_t> MovieWbPreset(const OskImgProcessingSet& movie);
std::optional<uint8_t> MovieWbAdjustment(const OskImgProcessingSet& movie);
std::optional<uint8_t> MovieTint(const OskImgProcessingSet& movie);

std::optional<uint8_t> MovieColorSpaceCode(const OskImgProcessingSet& movie);
std::optional<uint8_t> MovieGammaCode(const OskImgProcessingSet& movie);

/// The shot's gains; 128 is 1.0.
std::optional<uint16_t> MovieRedLevel(const OskImgProcessingSet& movie);
std::optional<uint16_t> MovieBlueLevel(const OskImgProcessingSet& movie);
std::optional<uint16_t> MovieGreenLevel(const OskImgProcessingSet& movie);

std::optional<ColorMatrix> MovieColorMatrix(const OskImgProcessingSet& movie);

/// The stand-in for a missing pack: `value` with full metadata, and otherwise none.
template <class Value>
std::optional<Value> IfFullMetadata(const OskImgProcessingSet& movie, Value value) {
    return HasFullMetadata(movie) ? std::optional(value) : std::nullopt;
}

}  // namespace pav
