#pragma once

#include "core/frame_record.h"
#include "develop_gpu/chains/kernel_records.h"
#include "develop_gpu/chains/row_band.h"

namespace pav {

/// The plane of the standard chain: the crop with its margins, of which a device takes a band.
struct StdPlane {
    int marginX = 0;
    int marginY = 0;
    int width = 0;
    int height = 0;
    RowBand band;
    int firstDelivered = 0;  ///< row of the band
    int stretch = kernel::kStretchNone;

    kernel::Extent BandSize() const { return {width, band.count}; }
};

StdPlane StdPlaneOf(const PavFrameRecord& frame);

/// The largest sample from the first kernel to the colour detail.
int StdMaxValue(const PavFrameRecord& frame);

kernel::PreprocessParams PreprocessParamsOf(const PavFrameRecord& frame, const StdPlane& plane);
kernel::DistortionParams DistortionParamsOf(const PavFrameRecord& frame, const StdPlane& plane);

/// Leaves `curveLimit` to the caller.
kernel::StdOutputParams OutputParamsOf(const PavFrameRecord& frame, const StdPlane& plane);

}  // namespace pav
