#include "sdk/info/movie_color_info.h"

#include "sdk/info/frame_info.h"
#include "sdk/prepare/camera_model.h"
#include "sdk/prepare/codes.h"
#include "sdk/prepare/develop_gains.h"
#include "sdk/prepare/exposure.h"
#include "sdk/prepare/frame_header.h"
#include "sdk/prepare/movie_balance.h"

namespace pav {
namespace {

using Movie = OskImgProcessingSet;

constexpr uint8_t kUnset = 255;
constexpr uint8_t kLinearGammaCode = 254;

// The first two bytes of the white-balance pack.
struct WbChoice {
    uint8_t mode, preset;
};

WbChoice ChoiceOfSetting(uint16_t setting) {
    if (IsAnyOf(setting, {kMovieWbAuto, kMovieWbAutoWhite})) return {0, kUnset};
    if (setting == kMovieWbKelvin) return {1, kUnset};
    if (IsAnyOf(setting, {1, 2, 3, 4, 5, 7, 8, 14, 17, 22})) return {3, static_cast<uint8_t>(setting)};
    if (IsAnyOf(setting, {6, 15, 16, 18, 19})) return {4, kUnset};
    return {kUnset, kUnset};
}

std::optional<uint16_t> LevelOf(uint32_t raw, uint32_t den) {
    if (den == 0) return std::nullopt;
    return static_cast<uint16_t>(ScaledRatio(raw, den, kCoarseUnity));
}

std::optional<uint16_t> PacketLevel(const Movie& movie, int64_t RedBlue::*color) {
    const auto balance = ReadPacketBalance(movie);
    if (!balance) return std::nullopt;
    return static_cast<uint16_t>(balance->gains.*color);
}

// The reported matrix takes in the camera's dynamic range.
std::optional<ColorMatrix> PacketMatrix(const Movie& movie) {
    const auto exposure = movie.GetExposurePack();
    const float scale = exposure ? static_cast<float>(MovieDynamicRange(*exposure)) / kFullDynamicRange : 1;
    if (const auto packet = movie.GetWBPacketData()) {
        return BuildColorAdjustMatrix(ReportedMovieModelCode(movie), *packet, scale);
    }
    const auto packet = movie.GetWBPacketData2();
    if (!packet) return std::nullopt;
    ColorMatrix matrix = MatrixFromFixedPoint(packet->colorMatrix, 0, kMatrixOne);
    for (float& entry : matrix) entry *= scale;
    return matrix;
}

}  // namespace

std::optional<uint8_t> MovieWbMode(const Movie& movie) {
    if (const auto pack = movie.GetWhiteBalancePack()) return pack->mode;
    return IfFullMetadata(movie, ChoiceOfSetting(movie.GetOMT3Tag4Element7()).mode);
}

std::optional<uint8_t> MovieWbPreset(const Movie& movie) {
    if (const auto pack = movie.GetWhiteBalancePack()) return pack->preset;
    return IfFullMetadata(movie, ChoiceOfSetting(movie.GetOMT3Tag4Element7()).preset);
}

std::optional<uint8_t> MovieWbAdjustment(const Movie& movie) {
    if (const auto pack = movie.GetWhiteBalancePack()) return pack->adjustment;
    return movie.GetDevelopParamData() ? IfFullMetadata<uint8_t>(movie, 0) : std::nullopt;
}

std::optional<uint8_t> MovieTint(const Movie& movie) {
    if (const auto pack = movie.GetWhiteBalancePack()) return ReportedTint(pack->tint);
    const auto temperature = TemperatureWithoutPack(movie);
    if (!temperature) return std::nullopt;
    return static_cast<uint8_t>(temperature->tintSteps);
}

std::optional<uint8_t> MovieColorSpaceCode(const Movie& movie) {
    if (const auto pack = movie.GetImgProcessingPack()) return pack->colorSpaceCode;
    return IfFullMetadata<uint8_t>(movie, 0);
}

std::optional<uint8_t> MovieGammaCode(const Movie& movie) {
    if (const auto pack = movie.GetImgProcessingPack()) return pack->gammaCode;
    return IfFullMetadata(movie, kLinearGammaCode);
}

std::optional<uint16_t> MovieRedLevel(const Movie& movie) {
    const auto pack = movie.GetImgProcessingPack();
    return pack ? LevelOf(pack->rawR, pack->denR) : PacketLevel(movie, &RedBlue::red);
}

std::optional<uint16_t> MovieBlueLevel(const Movie& movie) {
    const auto pack = movie.GetImgProcessingPack();
    return pack ? LevelOf(pack->rawB, pack->denB) : PacketLevel(movie, &RedBlue::blue);
}

std::optional<uint16_t> MovieGreenLevel(const Movie& movie) {
    if (movie.GetImgProcessingPack()) return kCoarseUnity;
    return IfFullMetadata<uint16_t>(movie, kCoarseUnity);
}

std::optional<ColorMatrix> MovieColorMatrix(const Movie& movie) {
    if (const auto pack = movie.GetImgProcessingPack()) return ReportedMatrix(pack->colorMatrix);
    return HasFullMetadata(movie) ? PacketMatrix(movie) : std::nullopt;
}

}  // namespace pav
