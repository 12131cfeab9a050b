/*
 * Splits the mosaic into one full-size plane per colour, then filters red and blue as differences
 * from green over the levels of a pyramid. Smooth and coefficient planes take turns as input and
 * output: the differences go into the coefficients, their median back into the smooth planes, and
 * the cored detail into the coefficients again. Adding the levels from coarse to fine leaves the
 * filtered differences in the coefficients of level 0. This reuse of planes fixes the order of the
 * passes, and `BilinearSplit` has to fill level 0 before `RunChromaPath` starts.
 */
#include <algorithm>
#include <array>

#include "core/vectorize.h"
#include "develop_cpu/hq/lapnr/host_formulas.h"
#include "develop_cpu/hq/lapnr/passes.h"
#include "develop_cpu/hq/median_filter.h"

namespace pav::lapnr {
namespace {

constexpr PyramidWork::Colors kRedAndBlue = {kNrRed, kNrBlue};

// The colour lies in the columns of parity `site` of the two rows, which are one row if it has the colour.
void InterpolateRow(const uint16_t* above, const uint16_t* below, int site, int16_t* __restrict out,
                    int count) {
    const auto column = [&](ptrdiff_t x) { return above[x] + below[x]; };
    // Averages four samples with rounding. Where both rows and both columns coincide, (4 * v + 2)
    // >> 2 gives back v, so a mosaic sample comes through unchanged.
    const auto mean = [&](ptrdiff_t left, ptrdiff_t right) {
        return (column(left) + column(right) + 2) >> 2;
    };
    for (ptrdiff_t x = 1; x < count - 1; ++x) {
        const int onSite = mean(x, x);
        const int between = mean(x - 1, x + 1);
        out[x] = (static_cast<int>(x) & 1) == site ? onSite : between;
    }
    for (const int x : {0, count - 1}) {
        const int reach = (x ^ site) & 1;
        out[x] = mean(max(x - reach, 0), min(x + reach, count - 1));
    }
}

// For a colour of 500 and greens of 480 and 440 the plain difference is 40 and the least is 20. An
// alpha of 0 gives 40, 16 gives 30 and 32 gives 20.
void DifferenceRow(const int16_t* color, const int16_t* green1, const int16_t* green2, int alpha,
                   int16_t* __restrict out, int count) {
    for (ptrdiff_t x = 0; x < count; ++x) out[x] = ColorDifference(color[x], green1[x], green2[x], alpha);
}

// Filters the first `count` columns, which leave out the last. The edges are repeated outwards.
void MedianRow(const SignedPlane& in, int y, int16_t* out, int count) {
    // The code below reads a second column and passes on count - 1, so an empty range has to end
    // here.
    if (count == 0) return;
    const int16_t* above = in.Row(max(y - 1, 0));
    const int16_t* centre = in.Row(y);
    const int16_t* below = in.Row(min(y + 1, in.height - 1));
    const auto edge = [](const int16_t* row) { return std::array{row[0], row[0], row[1]}; };
    // Column 0 has no left neighbour and is filtered alone, from arrays that repeat it. They live
    // only until the end of this statement.
    Median3x3(&edge(above)[1], &edge(centre)[1], &edge(below)[1], out, 1);
    Median3x3(above + 1, centre + 1, below + 1, out + 1, count - 1);
}

// `row` holds the expansion, and receives the coefficients.
void CoreRow(NrCoring coring, bool keepExpansion, const int16_t* smooth, int16_t* __restrict row, int count) {
    for (ptrdiff_t x = 0; x < count; ++x) {
        // If the expansion is 100 and the smooth value 130, the detail is 30. Should coring make
        // that 20, the row receives 20, or 120 with the expansion kept.
        row[x] = CoreChroma(coring, smooth[x] - row[x]) + (keepExpansion ? row[x] : 0);
    }
}

void LimitRow(int16_t* row, int count) {
    for (ptrdiff_t x = 0; x < count; ++x) row[x] = LimitTo15Bits(row[x]);
}

// From the smooth planes into the coefficients, from where the median takes them back.
void FormColorDifferences(const PyramidWork& work, int level) {
    work.ForEachRow(level, kRedAndBlue, [&](int color, int y) {
        const auto smooth = [&](int which) { return work.pyramid.Smooth(level, which).Row(y); };
        const SignedPlane out = work.pyramid.Coefficients(level, color);
        Vectorized<DifferenceRow>(smooth(color), smooth(kNrGreen1), smooth(kNrGreen2), work.set.alpha[level],
                                  out.Row(y), out.width);
    });
}

void Median(const PyramidWork& work, int level) {
    work.ForEachRow(level, kRedAndBlue, [&](int color, int y) {
        const SignedPlane in = work.pyramid.Coefficients(level, color);
        int16_t* out = work.pyramid.Smooth(level, color).Row(y);
        // A width of 10 has 9 columns filtered and 1 copied, a width of 9 has 6 and 3. Any setting
        // but 1 copies the whole row.
        const int filtered = work.set.medianEnable[level] == 1 ? MedianColumns(in.width) : 0;
        MedianRow(in, y, out, filtered);
        std::copy(in.Row(y) + filtered, in.Row(y) + in.width, out + filtered);
    });
}

// The last level with coefficients carries the coarse colour too.
void CalculateCoefficients(const PyramidWork& work, int level, bool isLast) {
    work.ForEachRow(level, kRedAndBlue, [&](int color, int y) {
        const SignedPlane out = work.pyramid.Coefficients(level, color);
        // The output row serves as scratch space for the expansion, which `CoreRow` then replaces
        // in place.
        ExpandRow(work.pyramid.Smooth(level + 1, color), out, y);
        Vectorized<CoreRow>(work.set.chroma[level], isLast, work.pyramid.Smooth(level, color).Row(y),
                            out.Row(y), out.width);
    });
}

void Composite(const PyramidWork& work, int level) {
    work.ForEachRow(level, kRedAndBlue, [&](int color, int y) {
        const SignedPlane out = work.pyramid.Coefficients(level, color);
        AddExpandedRow(work.pyramid.Coefficients(level + 1, color), out, y);
        Vectorized<LimitRow>(out.Row(y), out.width);
    });
}

}  // namespace

void BilinearSplit(const PyramidWork& work) {
    const Plane& mosaic = work.mosaic;
    work.ForEachRow(0, kAllColors, [&](int color, int y) {
        // Away from the edges both rows hold the colour: one that lies on even rows is taken from
        // rows 4 and 6 at y = 5, and from row 4 twice at y = 4.
        const int reach = (y ^ SiteRow(color)) & 1;
        Vectorized<InterpolateRow>(mosaic.Row(max(y - reach, 0)),
                                   mosaic.Row(min(y + reach, mosaic.height - 1)), SiteColumn(color),
                                   work.pyramid.Smooth(0, color).Row(y), mosaic.width);
    });
}

void RunChromaPath(const PyramidWork& work) {
    const int last = work.pyramid.Coarsest() - 1;
    // Comes before the loop, which turns the red and blue smooth planes into differences.
    work.ShrinkFrom(0);
    for (int level = 0; level <= last + 1; ++level) {
        FormColorDifferences(work, level);
        Median(work, level);
    }
    // Waits for all medians, since a level expands the filtered differences of the next coarser
    // one and overwrites its own median's input.
    for (int level = 0; level <= last; ++level) CalculateCoefficients(work, level, level == last);
    // Goes downwards because each level adds the finished sum of the one above it. With `last` at
    // 0 there is nothing left to add.
    for (int level = last - 1; level >= 0; --level) Composite(work, level);
}

}  // namespace pav::lapnr
