#pragma once

#include <cstdint>
#include <optional>

#include "container/movie/img_processing_set.h"
#include "sdk/prepare/wb_locus.h"

// The light that a movie frame was balanced for. None means that the frame does not tell.

namespace pav {

/// What either layout of the packet says of the shot.
struct PacketBalance {
    RedBlue gains;  ///< Coarse.
    PacketCalibration calibration;
};
std::optional<PacketBalance> ReadPacketBalance(const OskImgProcessingSet& movie);

/// With full metadata: the temperature that was set on the camera, or else the one that its gains amount to.
std::optional<ColorTemperature> TemperatureWithoutPack(const OskImgProcessingSet& movie);

/// In kelvin, from the white-balance pack if there is one.
std::optional<uint16_t> MovieColorTemperature(const OskImgProcessingSet& movie);

}  // namespace pav
