#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "develop_cpu/common/saturate.h"

namespace pav {

// The row functions that both chains hand to `Vectorized`.

inline void CopyLimitedRow(const uint16_t* in, uint16_t limit, uint16_t* __restrict out, int count) {
    for (int x = 0; x < count; ++x) out[x] = std::min(in[x], limit);
}

inline void EvenColumnsRow(const uint16_t* in, uint16_t* __restrict out, int count) {
    for (ptrdiff_t x = 0; x < count; ++x) out[x] = in[2 * x];
}

/// The cubic halfway between the middle two of four rows, rounded and kept within `low` to `high`.
template <class Sample>
void MidwayRow(const Sample* a, const Sample* b, const Sample* c, const Sample* d, int low, int high,
               Sample* __restrict out, int count) {
    for (int x = 0; x < count; ++x) {
        const float sum =
            0.78125F * static_cast<float>(b[x] + c[x]) - 0.125F * static_cast<float>(a[x] + d[x]);
        out[x] = TruncateWithin(sum / 1.3125F + 0.5F, low, high);
    }
}

}  // namespace pav
