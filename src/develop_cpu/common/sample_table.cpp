/*
 * Looks up the two alternating colours of a mosaic row, each in its own table.
 */
#include "develop_cpu/common/sample_table.h"

#include <algorithm>

namespace pav {

void MapAlternately(const SampleTable& first, const SampleTable& second, const uint16_t* in, uint16_t* out,
                    int count) {
    const uint16_t* even = first.data();
    const uint16_t* odd = second.data();
    // The tables must not be empty: size 0 would wrap to the largest size_t and lift the bound.
    const size_t last = first.size() - 1;
    for (int x = 0; x < count; x += 2) out[x] = even[std::min<size_t>(in[x], last)];
    for (int x = 1; x < count; x += 2) out[x] = odd[std::min<size_t>(in[x], last)];
}

}  // namespace pav
