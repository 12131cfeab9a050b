/*
 * Replaces samples of the chosen work planes by the median of their 3 x 3 or 5 x 5 neighbourhood.
 * The constructor reduces the tuning block to a reach of 0, 1 or 2 and a first plane. Run then
 * swaps each plane from there on with its counterpart in `context.planes`, and Filter writes the
 * medians back from that copy row by row. The row functions choose by minimum and maximum instead
 * of branching, so that many samples can be worked on side by side.
 */
#include "develop_cpu/hq/median_filter.h"

#include <algorithm>
#include <array>
#include <utility>

#include "core/vectorize.h"

namespace pav {
namespace {

int16_t Lesser(int16_t a, int16_t b) {
    return a < b ? a : b;
}

int16_t Greater(int16_t a, int16_t b) {
    return a < b ? b : a;
}

struct Sorted {
    int16_t low;
    int16_t middle;
    int16_t high;
};

// Orders the first pair, then fits `c` in: for 5, 9 and 2 the pair gives 5 and 9, and the result
// is 2, Greater(5, Lesser(9, 2)) = 5 and 9.
Sorted Sort(int16_t a, int16_t b, int16_t c) {
    const int16_t low = Lesser(a, b);
    const int16_t high = Greater(a, b);
    return {Lesser(low, c), Greater(low, Lesser(high, c)), Greater(high, c)};
}

// With the columns sorted, the median of nine is that of the largest low, the middle middle and the smallest
// high.
void Median3x3Row(const int16_t* above, const int16_t* centre, const int16_t* below, int16_t* __restrict out,
                  int count) {
    for (ptrdiff_t x = 0; x < count; ++x) {
        const Sorted a = Sort(above[x - 1], centre[x - 1], below[x - 1]);
        const Sorted b = Sort(above[x], centre[x], below[x]);
        const Sorted c = Sort(above[x + 1], centre[x + 1], below[x + 1]);
        out[x] = Sort(Sort(a.low, b.low, c.low).high, Sort(a.middle, b.middle, c.middle).middle,
                      Sort(a.high, b.high, c.high).low)
                     .middle;
    }
}

// A selection sort, as far as the middle, of many neighbourhoods side by side.
void Median5x5Row(const int16_t* centre, ptrdiff_t stride, int16_t* out, int count) {
    constexpr int kLanes = 64;
    constexpr int kWindow = 25;
    // The inner loops run over all 64 lanes even in a shorter last block. The lanes past `lanes`
    // then sort leftovers, which are never copied out.
    std::array<std::array<int16_t, kLanes>, kWindow> ranks{};
    for (int x = 0; x < count; x += kLanes) {
        const int lanes = std::min(kLanes, count - x);
        for (int k = 0; k < kWindow; ++k) {
            // k runs through the window row by row: k = 7 is row 7 / 5 - 2 = -1 and column 7 % 5 -
            // 2 = 0. The source must therefore be readable two rows and two columns beyond the
            // run.
            std::copy_n(centre + (k / 5 - 2) * stride + x + k % 5 - 2, lanes, ranks[k].begin());
        }
        // Ranks 0 to 11 receive the twelve smallest values, so rank 12 is the thirteenth of 25,
        // which is the median. The order of the ranks above it does not matter.
        for (int rank = 0; rank <= kWindow / 2; ++rank) {
            std::array<int16_t, kLanes> least = ranks[rank];
            for (int k = rank + 1; k < kWindow; ++k) {
                for (int i = 0; i < kLanes; ++i) {
                    // Greater is evaluated before the exchange, so both comparisons see the old
                    // value. With a least of 4 and a rank of 1, the rank becomes 4 and the least
                    // 1, and neither is lost.
                    const int16_t value = std::exchange(ranks[k][i], Greater(least[i], ranks[k][i]));
                    least[i] = Lesser(least[i], value);
                }
            }
            ranks[rank] = least;
        }
        std::copy_n(ranks[kWindow / 2].begin(), lanes, out + x);
    }
}

}  // namespace

void Median3x3(const int16_t* above, const int16_t* centre, const int16_t* below, int16_t* out, int count) {
    Vectorized<Median3x3Row>(above, centre, below, out, count);
}

// The mode is itself the reach, and a mode other than 1 or 2 switches the filter off just as
// `medianOn` 0 does. A `medianOn` of 2 begins at luma, other non-zero values at the blue chroma.
PavHQ_MedianFilter::PavHQ_MedianFilter(const PavHQTuningBlock& tuning)
    : reach_(tuning.medianOn != 0 && (tuning.medianMode == 1 || tuning.medianMode == 2) ? tuning.medianMode
                                                                                        : 0),
      firstPlane_(tuning.medianOn == 2 ? kLuma : kChromaBlue) {}

void PavHQ_MedianFilter::Run(PavHQProcContext& context, const Area& area) const {
    if (reach_ == 0) return;
    for (size_t k = firstPlane_; k < context.work.size(); ++k) {
        // Filtering in place would feed finished medians into the rows below, so the unfiltered
        // samples move to `planes` and what that plane held before is overwritten.
        std::swap(context.work[k], context.planes[k]);
        Filter(context.planes[k], context.work[k], area);
    }
}

void PavHQ_MedianFilter::Filter(WorkPlane& source, WorkPlane& filtered, const Area& area) const {
    filtered.Cover(area);
    // This is the source's stride alone. The output row is found through SignedAt, so the two
    // planes need not agree on theirs.
    const ptrdiff_t stride = source.Stride();
    for (int y = area.top; y < area.bottom; ++y) {
        const int16_t* centre = source.SignedAt(area.left, y);
        int16_t* out = filtered.SignedAt(area.left, y);
        if (reach_ == 1) {
            Median3x3(centre - stride, centre, centre + stride, out, area.Width());
        } else {
            Vectorized<Median5x5Row>(centre, stride, out, area.Width());
        }
    }
}

}  // namespace pav
