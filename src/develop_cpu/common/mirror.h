#pragma once

#include <algorithm>
#include <cstdlib>

namespace pav {

/// The samples from `first` up to, but without, `end`.
struct Extent {
    int first = 0;
    int end = 0;

    int Size() const { return end - first; }
};

/// Folds `position` into `extent` by mirroring about its outermost samples, as often as it takes. Unless
/// there is only one sample, that keeps the position's parity, and so its colour.
inline int Mirror(int position, Extent extent) {
    const int period = std::max(2 * (extent.Size() - 1), 1);
    const int folded = std::abs(position - extent.first) % period;
    return extent.first + std::min(folded, period - folded);
}

}  // namespace pav
