#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

#include "develop_cpu/common/plane.h"
#include "develop_cpu/hq/area.h"

namespace pav {

/// Samples per row, for a plane `width` samples wide. An odd number of cache lines per row keeps the rows of
/// a filter's window in different cache sets.
ptrdiff_t PlaneStride(int width, size_t sampleBytes);

/// Memory for the samples of an area, addressed by the area's own coordinates. It only ever grows.
template <class Sample>
class BasicWorkPlane {
public:
    /// Makes the plane stand for `area`, with values that mean nothing yet. Throws std::bad_alloc.
    void Cover(const Area& area) {
        const ptrdiff_t stride = PlaneStride(area.Width(), sizeof(Sample));
        const auto size = static_cast<size_t>(stride * area.Height());
        if (size > samples_.size()) {
            samples_ = std::vector<Sample>();
            samples_.resize(size);
        }
        area_ = area;
        stride_ = stride;
    }

    /// Copies `area`, which both planes cover.
    void CopyFrom(const BasicWorkPlane& source, const Area& area) {
        for (int y = area.top; y < area.bottom; ++y) {
            std::copy_n(source.At(area.left, y), area.Width(), At(area.left, y));
        }
    }

    Sample* At(int x, int y) { return samples_.data() + Offset(x, y); }
    const Sample* At(int x, int y) const { return samples_.data() + Offset(x, y); }

    /// The same samples as signed values, which chroma and edge signals are.
    int16_t* SignedAt(int x, int y) requires std::is_same_v<Sample, uint16_t> {
        return reinterpret_cast<int16_t*>(At(x, y));
    }

    ptrdiff_t Stride() const { return stride_; }
    const Area& Covered() const { return area_; }

    /// The covered area with its first sample at (0, 0).
    PlaneView<Sample> View() { return {At(area_.left, area_.top), stride_, area_.Width(), area_.Height()}; }

private:
    ptrdiff_t Offset(int x, int y) const { return (y - area_.top) * stride_ + (x - area_.left); }

    std::vector<Sample> samples_;
    Area area_;
    ptrdiff_t stride_ = 0;
};

using WorkPlane = BasicWorkPlane<uint16_t>;
using FloatPlane = BasicWorkPlane<float>;

using PlaneTriple = std::array<WorkPlane, 3>;

/// Places in a triple.
enum : size_t { kRed, kGreen, kBlue };
enum : size_t { kLuma, kChromaBlue, kChromaRed };

}  // namespace pav
