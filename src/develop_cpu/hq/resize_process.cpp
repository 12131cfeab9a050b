/*
 * Doubles the rows of the three work buffers. The swap in Run turns the finished work buffers into
 * the source, held in `planes`, and each output plane then covers just the area asked for.
 */
#include "develop_cpu/hq/resize_process.h"

#include <utility>

#include "core/vectorize.h"
#include "develop_cpu/common/row_functions.h"
#include "develop_cpu/common/saturate.h"

namespace pav {
namespace {

template <class Sample>
void CopyRow(const Sample* source, int low, int high, Sample* __restrict out, int count) {
    for (int x = 0; x < count; ++x) out[x] = Clamp<int>(source[x], low, high);
}

// The shift rounds down for negative rows too, so odd row 5 lies midway between source rows 2 and
// 3 and reads rows 1 to 4, which is why Needs asks for one row above and two below.
template <class Sample>
void ExpandRows2x(const WorkPlane& source, int low, int high, WorkPlane& expanded, const Area& area) {
    expanded.Cover(area);
    const ptrdiff_t stride = source.Stride();
    for (int y = area.top; y < area.bottom; ++y) {
        const auto* in = reinterpret_cast<const Sample*>(source.At(area.left, y >> 1));
        auto* out = reinterpret_cast<Sample*>(expanded.At(area.left, y));
        if (y % 2 == 0) {
            Vectorized<CopyRow<Sample>>(in, low, high, out, area.Width());
        } else {
            Vectorized<MidwayRow<Sample>>(in - stride, in, in + stride, in + 2 * stride, low, high, out,
                                          area.Width());
        }
    }
}

}  // namespace

void PavHQ_ResizeProcess::Run(PavHQProcContext& context, const Area& area) const {
    std::swap(context.work, context.planes);
    ExpandRows2x<uint16_t>(context.planes[kLuma], 0, ceiling_, context.work[kLuma], area);
    for (const size_t k : {kChromaBlue, kChromaRed}) {
        // Chroma is signed, and its range has one more step below zero: a ceiling of 1023 gives
        // -512 to 511.
        ExpandRows2x<int16_t>(context.planes[k], -ceiling_ / 2 - 1, ceiling_ / 2, context.work[k], area);
    }
}

}  // namespace pav
