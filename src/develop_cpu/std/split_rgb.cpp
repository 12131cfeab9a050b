/*
 * Splits interleaved 16-bit RGB into planes of 10-bit codes, so that 65535 becomes 1023.
 */
#include "develop_cpu/std/split_rgb.h"

#include <algorithm>

#include "core/vectorize.h"
#include "develop_cpu/common/mirror.h"

namespace pav {
namespace {

void SplitRow(const uint16_t* rgb, uint16_t* __restrict red, uint16_t* __restrict green,
              uint16_t* __restrict blue, ptrdiff_t count) {
    for (ptrdiff_t x = 0; x < count; ++x) {
        red[x] = rgb[3 * x] >> 6;
        green[x] = rgb[3 * x + 1] >> 6;
        blue[x] = rgb[3 * x + 2] >> 6;
    }
}

}  // namespace

void StdSplitRgb::FillRow(int y, const InterpolatedRow& out) {
    // Mirroring counts developed rows, before the step is applied: with a step of 2, row 3 is read
    // from picture row 6.
    const int row = Mirror(y, {0, picture_.Height() / rowStep_}) * rowStep_;
    const ptrdiff_t count = std::ssize(scratch_) / 3;
    Vectorized<SplitRow>(picture_.Run(row, 0, scratch_), out.smooth.red, out.smooth.green, out.smooth.blue,
                         count);
    // Equal greens mean that there is no detail to add back.
    std::copy_n(out.smooth.green, count, out.sharpGreen);
}

}  // namespace pav
