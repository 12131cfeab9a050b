/*
 * Turns a Bayer mosaic into luma and chroma, by a direct formula for each kind of site. A first
 * green is estimated everywhere and subtracted from the mosaic, and the differences, smoother than
 * the colours, give red and blue. Luma combines these with a second, refined green. Chroma takes a
 * separate path straight from the mosaic, and both paths compare vertical with horizontal change
 * to pick a direction.
 */
#include <algorithm>
#include <cstdlib>

#include "develop_cpu/hq/reference_chain.h"

namespace pav::test {
namespace {

int Limit(int value) {
    return std::clamp(value, 0, 65535);
}

// Gathers the 5 x 5 neighbourhood of one position, single samples on the axes and sums of four
// elsewhere. In a Bayer mosaic the samples two steps away have the colour of the centre.
struct Around {
    Around(const Samples& p, int x, int y)
        : c(p(x, y)),
          l1(p(x - 1, y)),
          r1(p(x + 1, y)),
          u1(p(x, y - 1)),
          d1(p(x, y + 1)),
          l2(p(x - 2, y)),
          r2(p(x + 2, y)),
          u2(p(x, y - 2)),
          d2(p(x, y + 2)) {
        for (const int i : {-1, 1}) {
            for (const int j : {-1, 1}) {
                diagonal += p(x + i, y + j);
                farDiagonal += p(x + 2 * i, y + 2 * j);
                tallKnights += p(x + i, y + 2 * j);
                wideKnights += p(x + 2 * i, y + j);
            }
        }
    }

    // The second difference of the centre's own colour; top caps bright samples so that they
    // cannot dominate. With c = 100, l2 = 80 and r2 = 90 it is 30.
    int HLap(int top) const { return 2 * std::min(c, top) - std::min(l2, top) - std::min(r2, top); }
    int VLap(int top) const { return 2 * std::min(c, top) - std::min(u2, top) - std::min(d2, top); }
    // Positive when the picture changes more vertically than horizontally, so that averaging
    // across is the better choice. A weight of 32 treats both directions alike.
    int Difference(int weight, int top) const {
        return (std::abs(u1 - d1) + std::abs(VLap(top))) * weight / 32 - std::abs(l1 - r1) -
               std::abs(HLap(top));
    }
    int FixedAtColor(int mode) const {
        const int near = l1 + r1 + u1 + d1;
        const int knights = tallKnights + wideKnights;
        // Green without a direction. Both forms keep a flat area as it is: 4 * 150 - 8 * 11 = 512,
        // and (4 * 6 + 8) * 4 = 128. The first has negative weights, so the result is held at
        // zero.
        return std::max(mode == 1 ? (150 * near - 11 * knights) / 512 : (6 * near + knights) * 4 / 128, 0);
    }

    int c, l1, r1, u1, d1, l2, r2, u2, d2;
    int diagonal = 0, farDiagonal = 0, tallKnights = 0, wideKnights = 0;
};

// Maps |d| from 0 to t onto 0 to 16, rounded: d = 25 with t = 100 gives 450 / 100 = 4. t must not
// be zero.
int Weight(int d, int t) {
    return (t / 2 + 16 * std::abs(d)) / t;
}

int FirstGreen(const Around& a, bool greenSite, const PavHQTuningBlock& tuning) {
    const int mode = tuning.halfHeightFlag;
    const int t = tuning.interpLevel;
    const int d = a.Difference(tuning.interpGain, 16383);
    if (greenSite) {
        const int far = a.l2 + a.r2 + a.u2 + a.d2;
        // In mode 0 a green sample passes untouched; the other modes smooth it along the clearer
        // direction, or evenly in modes 1 and 2 when neither stands out.
        if (mode == 0) return a.c;
        if (d >= t - 1) return (a.l2 + 6 * a.c + a.r2) / 8;
        if (-d >= t - 1) return (a.u2 + 6 * a.c + a.d2) / 8;
        if (mode == 1) return std::max((323 * a.c + 64 * a.diagonal - 12 * far - 5 * a.farDiagonal) / 512, 0);
        return mode == 2 ? (36 * a.c + 16 * a.diagonal + 6 * far + a.farDiagonal) / 128 : a.c;
    }
    const int across = Limit((a.l1 + a.r1) / 2 + a.HLap(16383) / 4);
    const int down = Limit((a.u1 + a.d1) / 2 + a.VLap(16383) / 4);
    if (d >= t - 1) return across;
    if (-d >= t - 1) return down;
    if (mode == 1 || mode == 2) return a.FixedAtColor(mode);
    // Between the thresholds the two directions blend. h is the share of across in 32nds: 16 when
    // d is 0, and with d = 25 and t = 100 it is 20.
    const int h = d > 0 ? 16 + Weight(d, t) : 16 - Weight(d, t);
    return ((32 - h) * down + h * across) >> 5;
}

int FinalGreen(const Around& a, bool greenSite, const PavHQTuningBlock& tuning) {
    const int mode = tuning.halfHeightFlag;
    const int t = tuning.interpLevel;
    const int k = tuning.interpWeight;
    const int d = a.Difference(tuning.interpGain, 65535);
    if (greenSite) {
        const int s = (4 * a.c + a.diagonal) / 8;
        // s is half the centre and half its diagonal neighbours, and k adds back the centre's
        // distance from s, with 1024 as the full distance. Where no direction stands out, Weight
        // shrinks that share, so with d = 0 the result is s alone.
        return Limit(s + ((std::abs(d) < t - 1 ? Weight(d, t) * (a.c - s) * k / 16 : (a.c - s) * k) >> 10));
    }
    const int s = (a.l1 + a.r1 + a.u1 + a.d1) / 4;
    const int across = (a.l1 + a.r1 + 1) / 2;
    const int down = (a.u1 + a.d1 + 1) / 2;
    // The four-neighbour mean moves towards the chosen direction by k / 1024: with s = 200, across
    // = 220 and k = 512 it becomes 210.
    if (d >= t - 1) return Limit(s + (((across - s) * k) >> 10));
    if (-d >= t - 1) return Limit(s + (((down - s) * k) >> 10));
    if (mode == 1 || mode == 2) return a.FixedAtColor(mode);
    return Limit(s + ((((d > 0 ? across : down) - s) * Weight(d, t) * k / 16) >> 10));
}

std::pair<int, int> RedAndBlue(size_t site, int sample, int green, const Around& differences) {
    const int across = Limit(green + (differences.l1 + differences.r1) / 2);
    const int down = Limit(green + (differences.u1 + differences.d1) / 2);
    const int diagonal = Limit(green + differences.diagonal / 4);
    switch (site) {
    // On a kG1 row the red neighbours lie left and right and the blue ones above and below; on kG2
    // it is the reverse. Red and blue sites find the other colour on the diagonals.
    case kG1: return {across, down};
    case kG2: return {down, across};
    case kR: return {sample, diagonal};
    default: return {diagonal, sample};
    }
}

std::pair<int, int> Chroma(size_t site, const Around& a) {
    // The weights add up to 64 here and to 16 in the next two lines, so each estimate keeps a flat
    // area unchanged.
    const int own = (36 * a.c + 6 * (a.l2 + a.r2 + a.u2 + a.d2) + a.farDiagonal) >> 6;
    const int h = (6 * (a.l1 + a.r1) + a.tallKnights) >> 4;
    const int v = (6 * (a.u1 + a.d1) + a.wideKnights) >> 4;
    const int diagonal = a.diagonal >> 2;
    // Red and blue, then their greens for a smoother vertical and for a smoother horizontal direction.
    const std::array<int, 6> bySite[] = {{own, diagonal, h, v, v, h},
                                         {h, v, own, diagonal, diagonal, own},
                                         {v, h, diagonal, own, own, diagonal},
                                         {diagonal, own, v, h, h, v}};
    const std::array<int, 6>& e = bySite[site];
    const int mean =
        site == kG1 || site == kG2 ? (4 * a.c + a.diagonal) >> 3 : (a.l1 + a.r1 + a.u1 + a.d1) >> 2;
    // Selects the green for the smoother direction: 0 for vertical, 1 for horizontal. The index 3
    // + 2 * k - first below is the opposite one.
    const int first = a.Difference(32, 65535) < 0 ? 0 : 1;
    std::array<int, 2> chosen = {e[0] - e[2 + first], e[1] - e[4 + first]};
    // Where red and blue are together at least as close to the local mean green as to the
    // directional ones, the area is probably near grey. Each then takes the smallest of its three
    // differences, which holds down false colour; the mean wins a tie.
    if (std::abs(e[0] - mean) + std::abs(e[1] - mean) <= std::abs(chosen[0]) + std::abs(chosen[1])) {
        for (const int k : {0, 1}) {
            const int alternative = e[k] - e[3 + 2 * k - first];
            if (std::abs(alternative) < std::abs(chosen[k])) chosen[k] = alternative;
            if (std::abs(e[k] - mean) <= std::abs(chosen[k])) chosen[k] = e[k] - mean;
        }
    }
    // The colours are relative to green here, so green's own weight drops out except for one mean,
    // as 2048 - 1356 - 691 = 1. Red 100, blue 50 and a mean of 4096 give 37396 / 4096 = 9 for the
    // first value.
    return {std::clamp((2048 * chosen[1] - 691 * chosen[0] + mean) / 4096, -32768, 32767),
            std::clamp((2048 * chosen[0] - 333 * chosen[1] + mean) / 4096, -32768, 32767)};
}

}  // namespace

Triples ReferenceDemosaic(const Samples& bayer, const PavDevelopBlock& block,
                          const PavHQTuningBlock& tuning) {
    // Holds the block by reference and is copied into the fields below, so the block must outlive
    // the returned picture; bayer and tuning are copied.
    const auto isGreen = [&block](int x, int y) {
        return SiteOf(block, x, y) == kG1 || SiteOf(block, x, y) == kG2;
    };
    const Samples green([=](int x, int y) { return FirstGreen({bayer, x, y}, isGreen(x, y), tuning); });
    const Samples differences([=](int x, int y) { return bayer(x, y) - green(x, y); });
    return Triples([=, &block](int x, int y) -> Triple {
        const Around a(bayer, x, y);
        const auto [red, blue] = RedAndBlue(SiteOf(block, x, y), a.c, green(x, y), {differences, x, y});
        const auto [cb, cr] = Chroma(SiteOf(block, x, y), a);
        // Red and blue rest on the first green, and only the green term uses the refined one.
        return {(1224 * red + 2404 * FinalGreen(a, isGreen(x, y), tuning) + 468 * blue) >> 12, cb, cr};
    });
}

}  // namespace pav::test
