#pragma once

#include "core/frame_record.h"
#include "sdk/prepare/frame_header.h"
#include "sdk/prepare/image_size.h"

namespace pav {

/// Fills the stored size, the data offset and the block's description of the frame: sensor area, camera, and
/// for a frame that is to be developed also exposure, colour matrix and lens. `frame` brings the request's
/// layout and records. `image` receives the size of the picture, which may yet lie outside the frame.
PavError PavReadFrameMetadata(const FrameHeader& header, PavFrameRecord& frame, ImageSize& image);

/// The same for each of the two kinds.
PavError ReadSingleFrameMetadata(const FrameHeader& header, PavFrameRecord& frame, ImageSize& image);
PavError ReadMovieMetadata(const OskImgProcessingSet& movie, PavFrameRecord& frame, ImageSize& image);

/// Of all that, only what the geometry of a developed picture depends on: the picture's size, the stored
/// size and the margins and strips around the picture. False, and no message, when the header lacks them.
bool ReadFrameShape(const FrameHeader& header, PavFrameRecord& frame, ImageSize& image);
bool ReadSingleFrameShape(const PavVRFFrame& file, PavFrameRecord& frame, ImageSize& image);
bool ReadMovieShape(const OskImgProcessingSet& movie, PavFrameRecord& frame, ImageSize& image);

CodecParams CodecParamsOf(const tagPAV_OMP1_T& codec);

}  // namespace pav
