#pragma once

#include "core/frame_record.h"
#include "sdk/prepare/prepare_frame.h"

namespace pav {

/// Sets the block's `conversion`, and then its curves, its 3D LUT and their three switches. A GPU finds its
/// copies of the tables by their slots, so one choice serves every device kind.
PavError SelectConversionTables(const ConversionTables& tables, PavFrameRecord& frame);

}  // namespace pav
