#include "develop_cpu/hq/interpolation_yuv.h"

#include <cstdlib>

#include "core/vectorize.h"
#include "develop_cpu/hq/ycbcr.h"

namespace pav {
namespace {

void LumaRow(ConstRgbRow rgb, uint16_t* __restrict luma, int count) {
    for (int x = 0; x < count; ++x) luma[x] = LumaOf({rgb.red[x], rgb.green[x], rgb.blue[x]});
}

// Smoothed colours at a site. `own` is the red or blue of the site's row, `other` that of the next row.
struct Estimates {
    int own;
    int other;
    int rowGreen;      // from the green sites on the site's row and the rows two away
    int nextRowGreen;  // from the green sites on the rows next to it
    int meanGreen;
};

int AlongRow(PairedSite site) {
    return (6 * site.Across(1) + site.Corners(1, 2)) >> 4;
}

int AlongColumn(PairedSite site) {
    return (6 * site.Down(1) + site.Corners(2, 1)) >> 4;
}

Estimates EstimatesAtGreen(PairedSite site) {
    const int diagonal = site.Corners(1, 1);
    return {AlongRow(site), AlongColumn(site), site.OwnLattice() >> 6, diagonal >> 2,
            (4 * site.Centre() + diagonal) >> 3};
}

Estimates EstimatesAtColor(PairedSite site) {
    return {site.OwnLattice() >> 6, site.Corners(1, 1) >> 2, AlongRow(site), AlongColumn(site),
            site.Cross(1) >> 2};
}

bool SmootherVertically(PairedSite site) {
    const int vertical =
        std::abs(site.At(0, -1) - site.At(0, 1)) + std::abs(2 * site.Centre() - site.Down(2));
    return vertical < std::abs(site.At(-1, 0) - site.At(1, 0)) + std::abs(2 * site.Centre() - site.Across(2));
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

void ChromaRow(PairedSite bayer, CrossWeights cross, int16_t* __restrict own, int16_t* __restrict other,
               int pairs) {
    PAV_INDEPENDENT_ROUNDS
    for (ptrdiff_t i = 0; i < pairs; ++i) {
        const PairedSite green = bayer + 2 * i;
        const Chroma atGreen = ChromaOf(EstimatesAtGreen(green), SmootherVertically(green), cross);
        const Chroma atColor = ChromaOf(EstimatesAtColor(green + 1), SmootherVertically(green + 1), cross);
        StorePair(own + 2 * i, atGreen.own, atColor.own);
        StorePair(other + 2 * i, atGreen.other, atColor.other);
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
    for (int y = area.top; y < area.bottom; ++y) {
        const SitePairs row = pattern_.Pairs(area, y);
        const PairedSite bayer = SiteAt<PairedSite>(context.input, row.x, y);
        int16_t* red = context.work[kChromaRed].SignedAt(row.x, y);
        int16_t* blue = context.work[kChromaBlue].SignedAt(row.x, y);
        if (row.own == kRed) {
            Vectorized<ChromaRow>(bayer, kRedRowWeights, red, blue, row.count);
        } else {
            Vectorized<ChromaRow>(bayer, kBlueRowWeights, blue, red, row.count);
        }
    }
}

}  // namespace pav
