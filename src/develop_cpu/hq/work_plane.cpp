#include "develop_cpu/hq/work_plane.h"

#include <algorithm>

namespace pav {

void WorkPlane::Cover(const Area& area) {
    // An odd number of cache lines per row keeps the rows of a filter's window in different cache sets.
    constexpr ptrdiff_t kLine = 32;
    const ptrdiff_t stride = ((area.Width() + kLine - 1) / kLine | 1) * kLine;
    const auto size = static_cast<size_t>(stride * area.Height());
    if (size > samples_.size()) {
        samples_ = std::vector<uint16_t>();
        samples_.resize(size);
    }
    area_ = area;
    stride_ = stride;
}

void WorkPlane::CopyFrom(const WorkPlane& source, const Area& area) {
    for (int y = area.top; y < area.bottom; ++y) {
        std::copy_n(source.At(area.left, y), area.Width(), At(area.left, y));
    }
}

}  // namespace pav
