#pragma once

#include <cstdint>
#include <vector>

#include "support/byte_writer.h"
#include "support/frame_description.h"

namespace pav::test {

/// The timed packs that the writer makes, by ID. The last four come with full metadata only.
enum class MoviePack : uint32_t {
    kDateAndTime = 1,  ///< 2023-05-06 07:08:09 +09:00.
    kBinaryGroup = 2,  ///< User bits 0x12345678.
    kFocus = 3,        ///< 2.5 as a float.
    kZoom = 4,         ///< 50 mm.
    kExposure = 5,     ///< F2.8 and 1/48 s.
    kWhiteBalance = 0x4000006,
    kMenuSetting = 0x4000007,  ///< Every byte holds its offset.
    kImgProcessing = 0x4010008,
    kDevelopParams = 0x1010007,
    kWhiteBalancePacket = 0x1010008,
    kLensPacket = 0x10009,
    kShadingRegisters = 0x1000c,
};

/// The three blocks that a host takes from a movie file. A box or pack that is appended to them replaces the
/// one of its kind, except that the first pack to hold a tag keeps it.
struct MovieHeaderBlocks {
    Bytes sampleEntry;   ///< The ORAW box.
    Bytes metadata;      ///< The uuid box.
    Bytes timedPayload;  ///< The packs, without the TMPL box around them.

    Bytes Header() const;
};

/// The frame runs at 24000/1001 frames a second. Its size is the mosaic's, without skip columns.
MovieHeaderBlocks WriteMovieHeaderBlocks(const FrameDescription& frame,
                                         const std::vector<MoviePack>& without = {});

inline Bytes WriteMovieHeader(const FrameDescription& frame, const std::vector<MoviePack>& without = {}) {
    return WriteMovieHeaderBlocks(frame, without).Header();
}

/// The OMP1 box by itself, as it follows the metadata of a compressed single-frame file.
Bytes WriteCodecBox(const FrameDescription& frame);

/// The ODI1 box by itself.
Bytes WriteDisplayInformationBox(const FrameDescription& frame);

/// One timed pack by itself.
Bytes WriteMoviePack(const FrameDescription& frame, MoviePack pack);

}  // namespace pav::test
