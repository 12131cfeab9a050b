#include "develop_cpu/hq/interpolation_yuv.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "core/vectorize.h"
#include "develop_cpu/hq/ycbcr.h"

namespace pav {
namespace {

void LumaRow(ConstRgbRow rgb, uint16_t* __restrict luma, int count) {
    for (int x = 0; x < count; ++x) luma[x] = LumaOf({rgb.red[x], rgb.green[x], rgb.blue[x]});
}

// Pairs per round of the chroma: few enough for their column sums to stay in the first-level cache.
constexpr int kRoundPairs = 512;

// Sums down the columns of one parity, green or red and blue, over the rows around a row of pairs. Element 0
// is that of the pair before the round.
struct ColumnSums {
    std::array<int32_t, kRoundPairs + 2> near;  // of the samples one row above and below
    std::array<int32_t, kRoundPairs + 2> far;   // two rows above and below
    std::array<int32_t, kRoundPairs + 2> step;  // between the samples one row above and below
};

// The column sums around a site: `own` those of the site's column parity, at the site; `other` those of the
// other parity, at the column to the site's left.
struct Around {
    const int32_t* own;
    const int32_t* other;

    int At() const { return own[0]; }
    int Beside() const { return other[0] + other[1]; }
    int TwoAway() const { return own[-1] + own[1]; }
};

// A site and the column sums around it.
struct SumSite {
    PairedSite site;
    Around near;
    Around far;
    int step;
};

// Smoothed colours at a site. `own` is the red or blue of the site's row, `other` that of the next row.
struct Estimates {
    int own;
    int other;
    int rowGreen;      // from the green sites on the site's row and the rows two away
    int nextRowGreen;  // from the green sites on the rows next to it
    int meanGreen;
};

int AlongRow(const SumSite& s) {
    return (6 * s.site.Across(1) + s.far.Beside()) >> 4;
}

int AlongColumn(const SumSite& s) {
    return (6 * s.near.At() + s.near.TwoAway()) >> 4;
}

// The weights 1, 6, 1 in both directions, summing to 64, on the samples of the site's own colour.
int OwnLattice(const SumSite& s) {
    return (36 * s.site.Centre() + 6 * (s.site.Across(2) + s.far.At()) + s.far.TwoAway()) >> 6;
}

Estimates EstimatesAtGreen(const SumSite& s) {
    const int diagonal = s.near.Beside();
    return {AlongRow(s), AlongColumn(s), OwnLattice(s), diagonal >> 2, (4 * s.site.Centre() + diagonal) >> 3};
}

Estimates EstimatesAtColor(const SumSite& s) {
    return {OwnLattice(s), s.near.Beside() >> 2, AlongRow(s), AlongColumn(s),
            (s.site.Across(1) + s.near.At()) >> 2};
}

bool SmootherVertically(const SumSite& s) {
    const int twice = 2 * s.site.Centre();
    const int vertical = s.step + std::abs(twice - s.far.At());
    return vertical < std::abs(s.site.At(-1, 0) - s.site.At(1, 0)) + std::abs(twice - s.site.Across(2));
}

int Smallest(int first, int alternative, int plain) {
    const int directed = std::abs(alternative) < std::abs(first) ? alternative : first;
    return std::abs(plain) <= std::abs(directed) ? plain : directed;
}

// How much of the opposite colour difference each chroma loses, in 4096ths.
struct CrossWeights {
    int own;
    int other;
};

constexpr CrossWeights kRedRowWeights{333, 691};
constexpr CrossWeights kBlueRowWeights{691, 333};

struct Chroma {
    int own;
    int other;
};

// Each colour is first compared with the green that was sampled in step with it across the edge.
Chroma ChromaOf(const Estimates& e, bool vertical, CrossWeights cross) {
    const int ownGreen = vertical ? e.rowGreen : e.nextRowGreen;
    const int otherGreen = vertical ? e.nextRowGreen : e.rowGreen;
    const Chroma first{e.own - ownGreen, e.other - otherGreen};
    const Chroma plain{e.own - e.meanGreen, e.other - e.meanGreen};
    const bool doubtful =
        std::abs(plain.own) + std::abs(plain.other) <= std::abs(first.own) + std::abs(first.other);
    const int own = doubtful ? Smallest(first.own, e.own - otherGreen, plain.own) : first.own;
    const int other = doubtful ? Smallest(first.other, e.other - ownGreen, plain.other) : first.other;
    return {Clamp((2048 * own - cross.own * other + e.meanGreen) / 4096, INT16_MIN, INT16_MAX),
            Clamp((2048 * other - cross.other * own + e.meanGreen) / 4096, INT16_MIN, INT16_MAX)};
}

struct Column {
    int near;
    int far;
    int step;
};

Column ColumnAt(PairedSite site) {
    const int up = site.At(0, -1);
    const int down = site.At(0, 1);
    return {up + down, site.Down(2), std::abs(up - down)};
}

void StoreColumn(const Column& column, ColumnSums& sums, ptrdiff_t i) {
    sums.near[i] = column.near;
    sums.far[i] = column.far;
    sums.step[i] = column.step;
}

// Pair i has its columns' sums at element i + 1, from pair -1 to pair `pairs`. Both columns are read before
// either is stored, since a store might otherwise be taken to change the mosaic.
void ColumnSumsRow(PairedSite bayer, ColumnSums* __restrict green, ColumnSums* __restrict color, int pairs) {
    PAV_INDEPENDENT_ROUNDS
    for (ptrdiff_t i = 0; i < pairs + 2; ++i) {
        const Column atGreen = ColumnAt(bayer + (2 * i - 2));
        const Column atColor = ColumnAt(bayer + (2 * i - 1));
        StoreColumn(atGreen, *green, i);
        StoreColumn(atColor, *color, i);
    }
}

// The chroma of the green sites, whose pairs the colour sites complete.
void GreenChromaRow(PairedSite bayer, const ColumnSums& green, const ColumnSums& color, CrossWeights cross,
                    int32_t* __restrict own, int32_t* __restrict other, int pairs) {
    PAV_INDEPENDENT_ROUNDS
    for (ptrdiff_t i = 0; i < pairs; ++i) {
        const SumSite site{bayer + 2 * i,
                           {&green.near[i + 1], &color.near[i]},
                           {&green.far[i + 1], &color.far[i]},
                           green.step[i + 1]};
        const Chroma chroma = ChromaOf(EstimatesAtGreen(site), SmootherVertically(site), cross);
        own[i] = chroma.own;
        other[i] = chroma.other;
    }
}

void ChromaRow(PairedSite bayer, const ColumnSums& green, const ColumnSums& color, CrossWeights cross,
               const int32_t* greenOwn, const int32_t* greenOther, int16_t* __restrict own,
               int16_t* __restrict other, int pairs) {
    PAV_INDEPENDENT_ROUNDS
    for (ptrdiff_t i = 0; i < pairs; ++i) {
        const SumSite site{bayer + 2 * i + 1,
                           {&color.near[i + 1], &green.near[i + 1]},
                           {&color.far[i + 1], &green.far[i + 1]},
                           color.step[i + 1]};
        const Chroma chroma = ChromaOf(EstimatesAtColor(site), SmootherVertically(site), cross);
        StorePair(own + 2 * i, greenOwn[i], chroma.own);
        StorePair(other + 2 * i, greenOther[i], chroma.other);
    }
}

}  // namespace

void PavHQ_InterpolationYUV::Run(PavHQProcContext& context, const Area& area) const {
    WorkPlane& luma = context.work[kLuma];
    luma.Cover(area);
    for (int y = area.top; y < area.bottom; ++y) {
        Vectorized<LumaRow>(context.PlanesAt(area.left, y), luma.At(area.left, y), area.Width());
    }
    if (!keepChroma_) EstimateChroma(context, area);
}

void PavHQ_InterpolationYUV::EstimateChroma(PavHQProcContext& context, const Area& area) const {
    for (const size_t k : {kChromaBlue, kChromaRed}) context.work[k].Cover(area.Grown(1, 0));
    alignas(64) ColumnSums green;
    alignas(64) ColumnSums color;
    alignas(64) std::array<int32_t, kRoundPairs> greenOwn;
    alignas(64) std::array<int32_t, kRoundPairs> greenOther;
    for (int y = area.top; y < area.bottom; ++y) {
        const SitePairs row = pattern_.Pairs(area, y);
        const CrossWeights cross = row.own == kRed ? kRedRowWeights : kBlueRowWeights;
        int16_t* own = context.work[row.own == kRed ? kChromaRed : kChromaBlue].SignedAt(row.x, y);
        int16_t* other = context.work[row.own == kRed ? kChromaBlue : kChromaRed].SignedAt(row.x, y);
        for (int done = 0; done < row.count; done += kRoundPairs) {
            const PairedSite bayer = SiteAt<PairedSite>(context.input, row.x + 2 * done, y);
            const int pairs = std::min(kRoundPairs, row.count - done);
            Vectorized<ColumnSumsRow>(bayer, &green, &color, pairs);
            Vectorized<GreenChromaRow>(bayer, green, color, cross, greenOwn.data(), greenOther.data(), pairs);
            Vectorized<ChromaRow>(bayer, green, color, cross, greenOwn.data(), greenOther.data(),
                                  own + 2 * done, other + 2 * done, pairs);
        }
    }
}

}  // namespace pav
