#pragma once

#include <cstdint>

#include "core/frame_record.h"
#include "sdk/prepare/image_size.h"
#include "sdk/prepare/prepare_frame.h"

namespace pav {

/// Decides how the picture gets from the developer into the output: its scale, the stages that are left to
/// the host, and the colour conversion with its tables.
PavError CheckOutputConversion(uint32_t deviceKind, const ConversionTables& tables, ImageSize image,
                               PavFrameRecord& frame);

/// The part of that which shapes the picture: whether its rows are halved, its scale and crop modes, and
/// whether the host resizes it.
void SetOutputShape(uint32_t deviceKind, ImageSize image, PavFrameRecord& frame);

/// Refuses an output in GPU memory that the host would have to write: a picture it finishes, or raw samples.
PavError CheckOutputBufferType(const PavFrameRecord& frame);

/// Refuses a row pitch that a picture of the frame's output size cannot take.
PavError CheckOutputPitch(const PavFrameRecord& frame);

}  // namespace pav
