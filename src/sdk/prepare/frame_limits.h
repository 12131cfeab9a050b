#pragma once

#include "core/frame_record.h"
#include "sdk/prepare/image_size.h"

// What metadata can say, but no developer could work with.

namespace pav {

/// Refuses an unknown colour-filter pattern, a depth that the frame's curves or its packing do not have, and
/// an image that does not lie inside the stored frame.
PavError CheckSensorDescription(ImageSize image, const PavFrameRecord& frame);

/// The last of those checks alone.
PavError CheckImageInFrame(ImageSize image, const PavFrameRecord& frame);

/// Refuses a frame whose mosaic or, once its geometry is known, whose planes exceed a context's buffers.
PavError CheckFrameFitsBuffers(const PavFrameRecord& frame);

}  // namespace pav
