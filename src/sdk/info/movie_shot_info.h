#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "container/movie/header_records.h"

// The items that are worked out from a movie frame's packs. None means that the pack divides by zero or
// gives a value that the item cannot hold.

namespace pav {

std::array<char, 24> DateTimeText(const _PavXsdDateAndTime& time);

/// In degrees, at `frameRate` whole frames per second.
std::optional<float> ShutterAngle(const tagPAV_EXPOSURE_PACK& pack, uint32_t frameRate);
uint32_t ShutterValue(const tagPAV_EXPOSURE_PACK& pack);

/// The bits of a float each.
uint32_t ApertureF(const tagPAV_EXPOSURE_PACK& pack);
uint32_t ApertureT(const tagPAV_EXPOSURE_PACK& pack);

std::optional<uint16_t> NdFilter(const tagPAV_EXPOSURE_PACK& pack);

uint32_t RecordedIso(const tagPAV_EXPOSURE_PACK& pack);
uint16_t RecordedGain(const tagPAV_EXPOSURE_PACK& pack);

/// As recorded, or else from the gain.
uint32_t EffectiveIso(const tagPAV_EXPOSURE_PACK& pack);

/// In 0.1 mm.
uint16_t FocalLength(const tagPAV_ZOOM_PACK& pack);

}  // namespace pav
