#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "develop_cpu/common/plane.h"
#include "develop_cpu/hq/area.h"

namespace pav {

/// Memory for the 16-bit samples of an area, addressed by the area's own coordinates. It only ever grows.
class WorkPlane {
public:
    /// Makes the plane stand for `area`, with values that mean nothing yet. Throws std::bad_alloc.
    void Cover(const Area& area);

    /// Copies `area`, which both planes cover.
    void CopyFrom(const WorkPlane& source, const Area& area);

    uint16_t* At(int x, int y) { return samples_.data() + Offset(x, y); }
    const uint16_t* At(int x, int y) const { return samples_.data() + Offset(x, y); }

    /// The same samples as signed values, which chroma and edge signals are.
    int16_t* SignedAt(int x, int y) { return reinterpret_cast<int16_t*>(At(x, y)); }

    ptrdiff_t Stride() const { return stride_; }
    const Area& Covered() const { return area_; }

    /// The covered area with its first sample at (0, 0).
    Plane View() { return {At(area_.left, area_.top), stride_, area_.Width(), area_.Height()}; }

private:
    ptrdiff_t Offset(int x, int y) const { return (y - area_.top) * stride_ + (x - area_.left); }

    std::vector<uint16_t> samples_;
    Area area_;
    ptrdiff_t stride_ = 0;
};

using PlaneTriple = std::array<WorkPlane, 3>;

/// Places in a triple.
enum : size_t { kRed, kGreen, kBlue };
enum : size_t { kLuma, kChromaBlue, kChromaRed };

}  // namespace pav
