#pragma once

#include <algorithm>

namespace pav {

/// A rectangle of samples; `right` and `bottom` are exclusive. It may reach beyond the frame on any side.
struct Area {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    bool Empty() const { return right <= left || bottom <= top; }

    Area Grown(int columns, int rows) const {
        return {left - columns, top - rows, right + columns, bottom + rows};
    }
};

/// The longest run of `ForEachRun`: short enough for a step to keep what it needs of one on the stack.
inline constexpr int kRunLength = 1024;

/// Calls `body(x, y, count)` for runs of samples that cover `area` row by row.
template <class Body>
void ForEachRun(const Area& area, const Body& body) {
    for (int y = area.top; y < area.bottom; ++y) {
        for (int x = area.left; x < area.right; x += kRunLength) {
            body(x, y, std::min(kRunLength, area.right - x));
        }
    }
}

}  // namespace pav
