#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>

#include "PavSdk.h"
#include "container/movie/img_processing_set.h"
#include "container/single_frame/vrf_frame.h"
#include "sdk/prepare/image_size.h"

namespace pav {

/// A compressed single-frame file has the boxes of a movie-frame header after this many bytes.
inline constexpr uint32_t kSingleFrameHeaderBytes = 65536;

/// Metadata stores signed 32-bit values with this added.
inline constexpr uint32_t kSignedZero = 0x80000000;

/// A host's metadata, parsed as the kind it is. At most one of the two readers is set.
struct FrameHeader {
    std::span<const uint8_t> bytes;
    std::shared_ptr<const PavVRFFrame> singleFrame;
    std::shared_ptr<const OskImgProcessingSet> movie;
};

/// `buffer` may be null, and must outlive the result.
FrameHeader OpenFrameHeader(const void* buffer, uint32_t size);

/// None when the movie has no image area, or one whose edges are the wrong way round.
std::optional<ImageSize> MovieImageSize(const OskImgProcessingSet& movie);

/// The block's `metadataMode` for a movie frame.
uint32_t MovieMetadataMode(const OskImgProcessingSet& movie);
bool HasFullMetadata(const OskImgProcessingSet& movie);

/// In 0.1 %.
uint32_t MovieDynamicRange(const tagPAV_EXPOSURE_PACK& pack);

/// The PavGamma of a single-frame file; none for an unknown code.
std::optional<uint32_t> RecordedGamma(const _PavMt1ProcessMetadata& process);

/// The PavGamma of a movie frame with partial metadata.
uint32_t RecordedGamma(const tagPAV_IMG_PROCESSING_PACK& pack);

/// Values of a movie's white-balance setting, `GetOMT3Tag4Element7`.
enum : uint32_t { kMovieWbAuto = 0, kMovieWbKelvin = 9, kMovieWbAutoWhite = 23 };

/// Refusals that many steps share: the header is neither kind of frame, or a movie's packs or a frame's
/// colour records are missing or unusable.
PavError RefuseUnknownFormat();
PavError RefuseTimedMetadata();
PavError RefuseDevelopingParameters();

}  // namespace pav
