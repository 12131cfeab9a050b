/*
 * Opens a buffer as one of the two frame kinds and translates recorded codes into the units that
 * the preparation steps use. The helpers for movies and single frames read records that the opened
 * header gives access to, and the Refuse functions keep the wording of shared errors in one place.
 */
#include "sdk/prepare/frame_header.h"

#include <algorithm>

#include "core/develop_block.h"
#include "core/error.h"
#include "sdk/prepare/codes.h"
#include "sdk/prepare/exposure.h"

namespace pav {
namespace {

struct GammaCode {
    uint32_t code;
    uint32_t gamma;
};

constexpr auto kSingleFrameGammas = std::to_array<GammaCode>({
    {0, kPavGamma_OrsanLog},
    {1, kPavGamma_OrsanLog2},
    {10, kPavGamma_Raw},
});

}  // namespace

FrameHeader OpenFrameHeader(const void* buffer, uint32_t size) {
    if (buffer == nullptr) return {};
    FrameHeader header{.bytes = {static_cast<const uint8_t*>(buffer), size}};
    header.singleFrame = PavVRFFrame::CreateFromMemory(buffer, size);
    // Tried only when the buffer is no single frame, so at most one of the two is set.
    // BalanceMovie is handed *header.movie without a check, so a header with neither must be
    // turned away earlier.
    if (!header.singleFrame) header.movie = OskImgProcessingSet::Create(buffer, size);
    return header;
}

std::optional<ImageSize> MovieImageSize(const OskImgProcessingSet& movie) {
    const auto area = movie.GetImageArea(ImageAreaKind::kImage);
    // The edges are inclusive, so 0 to 4095 is 4096 wide. Reversed edges would wrap round in the
    // unsigned subtraction.
    if (!area || area->right < area->left || area->bottom < area->top) return std::nullopt;
    return ImageSize{area->right + 1U - area->left, area->bottom + 1U - area->top};
}

uint32_t MovieMetadataMode(const OskImgProcessingSet& movie) {
    // Bytes above kMetadataNone count as kMetadataNone.
    return std::min<uint32_t>(movie.GetORCVByte(), kMetadataNone);
}

bool HasFullMetadata(const OskImgProcessingSet& movie) {
    return MovieMetadataMode(movie) == kMetadataFull;
}

uint32_t MovieDynamicRange(const tagPAV_EXPOSURE_PACK& pack) {
    if (pack.dynamicRangeCode == tagPAV_EXPOSURE_PACK::kNoDynamicRange) return kFullDynamicRange;
    // The code is in 1/256 %: 51200 is 200 %, or 2000.
    return static_cast<uint32_t>(uint64_t{pack.dynamicRangeCode} * 10 >> 8);
}

// A code without a row gives none, whereas for a movie each code but 0 means kPavGamma_OrsanLog2.
std::optional<uint32_t> RecordedGamma(const _PavMt1ProcessMetadata& process) {
    const GammaCode* row = FindRow(kSingleFrameGammas, process.gammaType);
    return row ? std::optional(row->gamma) : std::nullopt;
}

uint32_t RecordedGamma(const tagPAV_IMG_PROCESSING_PACK& pack) {
    return pack.gammaCode == 0 ? kPavGamma_Raw : kPavGamma_OrsanLog2;
}

PavError RefuseTimedMetadata() {
    return Refuse("Failed to read parameters in TimedMetadata.");
}

PavError RefuseUnknownFormat() {
    return Refuse("Unknown file format.");
}

PavError RefuseDevelopingParameters() {
    return Refuse("Failed to read parameters for developing.");
}

}  // namespace pav
