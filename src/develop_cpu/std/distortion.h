#pragma once

#include <array>

#include "develop_cpu/common/distortion.h"
#include "develop_cpu/std/geometry.h"
#include "develop_cpu/std/row_source.h"
#include "platform/lazy_buffer.h"

namespace pav {

/// The interpolated picture with its margins, as the lens distorted it. A corrected row may draw on any of
/// its rows, so these are the chain's only whole planes.
class DistortedPlanes {
public:
    DistortedPlanes(const StdGeometry& geometry, LazyBuffer& memory);

    /// What the planes cover, in picture coordinates.
    Extent Columns() const { return columns_; }
    Extent Rows() const { return rows_; }

    InterpolatedRow Row(int y) const;
    std::array<ConstPlane, InterpolatedRow::kPlanes> Planes() const;

private:
    Extent columns_;
    Extent rows_;
    std::array<Plane, InterpolatedRow::kPlanes> planes_;
};

/// Gives the first `count` columns of the picture with the lens's distortion undone.
class StdDistortion final : public StdRowSource {
public:
    /// `frame` and `distorted` must outlive this object.
    StdDistortion(const PavFrameRecord& frame, const StdGeometry& geometry, const DistortedPlanes& distorted,
                  int count);

    void FillRow(int y, const InterpolatedRow& out) override;

private:
    const tagLensCorrectionInfo& lens_;
    const DistortedPlanes& distorted_;
    DistortionGeometry lensGeometry_;
    int count_;
};

}  // namespace pav
