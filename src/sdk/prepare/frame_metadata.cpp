/*
 * Sends a parsed header to the reader for its kind, looking at the single-frame reader first and
 * the movie second. With neither set, the full read refuses with an error, while the shape read
 * just returns false.
 */
#include "sdk/prepare/frame_metadata.h"

#include "core/error.h"

namespace pav {

PavError PavReadFrameMetadata(const FrameHeader& header, PavFrameRecord& frame, ImageSize& image) {
    if (header.singleFrame) return ReadSingleFrameMetadata(header, frame, image);
    if (header.movie) return ReadMovieMetadata(*header.movie, frame, image);
    return RefuseUnknownFormat();
}

bool ReadFrameShape(const FrameHeader& header, PavFrameRecord& frame, ImageSize& image) {
    if (header.singleFrame) return ReadSingleFrameShape(*header.singleFrame, frame, image);
    return header.movie && ReadMovieShape(*header.movie, frame, image);
}

// The values go in by position, so their order must follow that of CodecParams; swapping two
// neighbours of one type would still compile.
CodecParams CodecParamsOf(const tagPAV_OMP1_T& codec) {
    return {codec.word12,
            codec.codedWidth,
            codec.codedHeight,
            codec.long24,
            codec.long28,
            codec.bitsPerSample,
            codec.tileCount,
            codec.cfaPattern,
            codec.byte34High,
            codec.byte34Low,
            codec.byte35Bit7,
            codec.byte35Bit6,
            codec.long36,
            codec.hasMainExtension,
            codec.hasBitDepthTransformation,
            codec.bitDepthTransformation};
}

}  // namespace pav
