/*
 * Finds the colour temperature of a movie frame from the best source present.
 * MovieColorTemperature takes the white-balance pack if it exists and otherwise turns to
 * TemperatureWithoutPack, which uses the set kelvin value or works one out from the gains that
 * ReadPacketBalance delivers. A missing link in that chain ends in an empty result, not an error.
 */
#include "sdk/prepare/movie_balance.h"

#include "core/develop_block.h"
#include "sdk/prepare/camera_model.h"
#include "sdk/prepare/frame_header.h"

namespace pav {

std::optional<PacketBalance> ReadPacketBalance(const OskImgProcessingSet& movie) {
    if (!HasFullMetadata(movie)) return std::nullopt;
    if (const auto packet = movie.GetWBPacketData()) {
        return PacketBalance{{packet->shotGains[kR] / kFineSteps, packet->shotGains[kB] / kFineSteps},
                             CalibrationOf(*packet, ReportedMovieModelCode(movie))};
    }
    const auto packet = movie.GetWBPacketData2();
    if (!packet) return std::nullopt;
    // The shift drops the three lowest bits, so 8199 becomes 1024.
    return PacketBalance{{packet->shotGainR >> 3, packet->shotGainB >> 3}, CalibrationOf(*packet)};
}

std::optional<ColorTemperature> TemperatureWithoutPack(const OskImgProcessingSet& movie) {
    const auto developParams = movie.GetDevelopParamData();
    // The develop parameters are required even when the temperature is then computed from the
    // gains.
    if (!HasFullMetadata(movie) || !developParams) return std::nullopt;
    // A temperature set in kelvin is taken as it is, with 0 for the second value.
    if (movie.GetOMT3Tag4Element7() == kMovieWbKelvin)
        return ColorTemperature{developParams->colorTemperature, 0};
    const auto balance = ReadPacketBalance(movie);
    const auto points = balance ? EstimateShotWhiteBalance(balance->calibration) : std::nullopt;
    if (!points) return std::nullopt;
    return ComputeColorTemperatureFromGains(balance->gains, LocusFromPoints(*points));
}

std::optional<uint16_t> MovieColorTemperature(const OskImgProcessingSet& movie) {
    if (const auto pack = movie.GetWhiteBalancePack()) return pack->colorTemperature;
    const auto temperature = TemperatureWithoutPack(movie);
    if (!temperature) return std::nullopt;
    return static_cast<uint16_t>(temperature->kelvin);
}

}  // namespace pav
