#pragma once

#include "core/develop_block.h"
#include "develop_gpu/chains/kernel_records.h"

namespace pav {

// A chain lays out the plane of the whole crop, and each device works on a band of its rows: those that it
// delivers, and as many around them as have a bearing on them. So the devices that share a frame give the
// very picture of a single one.

struct RowBand {
    int first = 0;
    int count = 0;
};

/// The rows of the crop that this device delivers, before they are stretched by `stretch`.
RowBand DeliveredRows(const PavDevelopBlock& block, int stretch);

/// `rows` and `reach` more on each side, from an even row on and as far as a plane of `height` rows goes.
RowBand Widened(RowBand rows, int reach, int height);

/// How many rows away from a pixel the distortion step may read, anywhere in its source.
int DistortionReach(const tagLensCorrectionInfo& lens, const kernel::DistortionParams& params);

}  // namespace pav
