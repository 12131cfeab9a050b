/*
 * Turns what a camera wrote about itself into the model codes that select matrices and LUTs.
 * Single frames start from the capture record and are corrected by name and firmware, while movies
 * go through a table that holds one code for development and another for hosts.
 */
#include "sdk/prepare/camera_model.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "sdk/prepare/codes.h"

namespace pav {
namespace {

using FirmwareVersion = std::array<uint32_t, 4>;

struct UpdatedCamera {
    std::string_view name;
    // The earliest firmware that earns `modelCode`; anything below it gives kModelEarlyFirmware.
    FirmwareVersion firstUpdate;
    uint32_t modelCode;
};

constexpr auto kUpdatedCameras = std::to_array<UpdatedCamera>({
    {"IVU Juniper", {1, 0, 3, 1}, kModelUpdatedJuniper},
    {"IVU Fir", {1, 0, 5, 1}, kModelUpdatedFir},
});

struct MovieCamera {
    uint32_t code;
    uint32_t modelCode;
    uint32_t reportedCode;
};

constexpr auto kMovieCameras = std::to_array<MovieCamera>({
    {0x40000206, kModelElm, kModelElm},
    {0x40010206, kModelElm, kModelElm},
    {0x80000421, kModelMovieBT2020, kModelMovieBT2020},
    {0x80000428, kModelMovie129, kModelMovie129},
    {0x80000450, kModelMovie131, kModelAlder},
});

// Anything but digits and full stops is skipped, and a number too long to hold stays large.
FirmwareVersion ParseFirmwareVersion(std::string_view text) {
    // The cap keeps the next step within 32 bits: 100,000,000 * 10 + 9 still fits.
    constexpr uint32_t kLargest = 100'000'000;
    FirmwareVersion version{};
    size_t field = 0;
    for (const char c : text) {
        // A fourth full stop ends the reading. Fields that the text lacks stay 0, so "1.0.5"
        // becomes {1, 0, 5, 0}, which is below {1, 0, 5, 1}.
        if (c == '.' && ++field == version.size()) break;
        if (c >= '0' && c <= '9') version[field] = std::min(version[field] * 10 + (c - '0'), kLargest);
    }
    return version;
}

}  // namespace

uint32_t SingleFrameModelCode(const _PavMt1CaptureMetadata& capture, const _PavMt1DeviceInfo& device) {
    const UpdatedCamera* camera = FindRowIf(
        kUpdatedCameras, [&](const UpdatedCamera& row) { return row.name == device.modelName.Text(); });
    if (camera == nullptr) return capture.modelCode;
    const bool updated = ParseFirmwareVersion(device.firmwareVersion.Text()) >= camera->firstUpdate;
    return updated ? camera->modelCode : kModelEarlyFirmware;
}

uint32_t MovieModelCode(const OskImgProcessingSet& movie) {
    const MovieCamera* camera = FindRow(kMovieCameras, movie.GetOMT3Value16());
    return camera ? camera->modelCode : kModelOtherMovie;
}

uint32_t ReportedMovieModelCode(const OskImgProcessingSet& movie) {
    // A movie from 0x80000450 is developed as 131 but reported as an Alder, and so is one that the
    // table lacks, which is developed as kModelOtherMovie.
    const MovieCamera* camera = FindRow(kMovieCameras, movie.GetOMT3Value16());
    return camera ? camera->reportedCode : kModelAlder;
}

}  // namespace pav
