#pragma once

#include "core/frame_record.h"
#include "develop_gpu/chains/kernel_records.h"
#include "develop_gpu/chains/row_band.h"

namespace pav {

/// The plane of the high-quality chain: the crop with margins that are wide enough for every filter, starting
/// with a green sample that has red to its right. A device takes a band of it.
struct HqPlane {
    kernel::Area area{};  ///< in the mosaic; the width and the height are even
    int cropX = 0;        ///< column of the plane
    RowBand band;
    int firstDelivered = 0;  ///< row of the band

    kernel::Extent BandSize() const { return {area.width, band.count}; }
};

// A half-height frame gets its proportions back in one of two ways, unless the host resizes it.
bool DoublesRows(const PavDevelopBlock& block);
bool HalvesColumns(const PavDevelopBlock& block);

bool CorrectsAberration(const PavDevelopBlock& block);
bool ReducesNoise(const PavFrameRecord& frame);

/// 0 to 10.
int DetailLevel(const PavFrameRecord& frame);

HqPlane HqPlaneOf(const PavFrameRecord& frame);

kernel::AberrationParams AberrationParamsOf(const PavFrameRecord& frame, const HqPlane& plane);
kernel::DemosaicParams DemosaicParamsOf(const PavFrameRecord& frame, const HqPlane& plane);

/// For the image as it is after any doubling of its rows.
kernel::DistortionParams DistortionParamsOf(const PavFrameRecord& frame, const HqPlane& plane);

/// Leaves `size` and `curveLimit` to the caller.
kernel::HqOutputParams HqOutputParamsOf(const PavFrameRecord& frame);

}  // namespace pav
