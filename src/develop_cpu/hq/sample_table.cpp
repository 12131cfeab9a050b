/*
 * Looks a two-colour row up in two passes, one table for the even offsets and the other for the
 * odd.
 */
#include "develop_cpu/hq/sample_table.h"

#include <algorithm>

namespace pav {

void MapAlternately(const SampleTable& first, const SampleTable& second, const uint16_t* in, uint16_t* out,
                    int count) {
    const CurveRef even = first.Curve();
    const CurveRef odd = second.Curve();
    // The curve leaves out the spare entry: 1024 values cap samples at 1023.
    const size_t last = even.values.size() - 1;
    for (int x = 0; x < count; x += 2) out[x] = even[std::min<size_t>(in[x], last)];
    for (int x = 1; x < count; x += 2) out[x] = odd[std::min<size_t>(in[x], last)];
}

}  // namespace pav
