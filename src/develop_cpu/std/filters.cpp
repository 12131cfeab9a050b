/*
 * Holds the row filters of the demosaic, mostly as plain loops that `Vectorized` runs. The
 * vertical and horizontal filters split a mosaic into smooth colours, while a second route
 * interpolates a full-resolution green and sharpens it. The remaining passes refine these results
 * in place. The filters read beyond both ends of a row, so callers must supply valid samples
 * there. Intermediate sums are arranged to fit 16 bits where that is possible.
 */
#include "develop_cpu/std/filters.h"

#include <cstdlib>

#include "core/vectorize.h"
#include "develop_cpu/common/saturate.h"

namespace pav {
namespace {

// Two 14-bit samples add up within 16 bits. Saying so doubles the lanes of a vector.
uint16_t Pair(uint16_t a, uint16_t b) {
    // Two full samples make 32766, and a pair of pairs 65532, which still fits.
    return a + b;
}

// The kernel (1 4 6 4 1) / 8 runs over a colour that has every second sample. On one of those it is
// (6 centre + before + after) >> 3, written here so that it stays within 16 bits.
uint16_t OnSample(uint16_t before, uint16_t centre, uint16_t after) {
    // The largest sum is 3 * 16383 + 16383 = 65532. Halving the neighbours early does not change
    // the result: 80, 100, 90 give (300 + 85) >> 2 = 96, as does 770 >> 3.
    return static_cast<uint16_t>(3 * centre + (Pair(before, after) >> 1)) >> 2;
}

// The same kernel between two of them.
uint16_t BetweenSamples(uint16_t before, uint16_t after) {
    return Pair(before, after) >> 1;
}

uint16_t OnSample(const uint16_t* p) {
    return OnSample(p[-2], p[0], p[2]);
}

uint16_t BetweenSamples(const uint16_t* p) {
    return BetweenSamples(p[-1], p[1]);
}

void VerticalRow(MosaicRows rows, uint16_t* __restrict colors, uint16_t* __restrict green, int count) {
    for (int x = 0; x < count; ++x) {
        const uint16_t on = OnSample(rows.above2[x], rows.centre[x], rows.below2[x]);
        const uint16_t between = BetweenSamples(rows.above[x], rows.below[x]);
        const bool isGreen = rows.isGreen[x] != 0;
        // At a green site the rows above and below hold the other colour. `colors` therefore
        // alternates along the row between the row's own colour and the other one, which is the
        // layout `HorizontalRow` expects.
        colors[x] = isGreen ? between : on;
        green[x] = isGreen ? on : between;
    }
}

void HorizontalRow(const uint16_t* colors, const uint16_t* isGreen, uint16_t* __restrict own,
                   uint16_t* __restrict other, int count) {
    for (int x = 0; x < count; ++x) {
        const uint16_t on = OnSample(colors + x);
        const uint16_t between = BetweenSamples(colors + x);
        own[x] = isGreen[x] != 0 ? between : on;
        other[x] = isGreen[x] != 0 ? on : between;
    }
}

void SmoothGreenRow(const uint16_t* green, uint16_t* __restrict smooth, int count) {
    // Neighbouring columns carry the two green phases, so an equal mix of both evens out a
    // difference between them.
    for (int x = 0; x < count; ++x) smooth[x] = Pair(OnSample(green + x), BetweenSamples(green + x)) >> 1;
}

void GreenRow(MosaicRows rows, int max, uint16_t* __restrict green, int count) {
    for (int x = 0; x < count; ++x) {
        const int h = Pair(rows.centre[x - 1], rows.centre[x + 1]);
        const int v = Pair(rows.above[x], rows.below[x]);
        const int q =
            Pair(Pair(rows.above2[x - 1], rows.above2[x + 1]), Pair(rows.below2[x - 1], rows.below2[x + 1]));
        // Weighs the two greens beside, the two above and below, and the four two rows away, the
        // last negatively. The weights add up to one: on a flat 800, `h` and `v` are 1600 and `q`
        // 3200, so `t` is 1200 and the result (1200 + 400) >> 1 = 800. Near edges the negative
        // part can leave the range, hence the clamp.
        const int t = ((((h - (q >> 1)) >> 1) - q) >> 3) + v;
        const uint16_t interpolated = Clamp((t + (h >> 2)) >> 1, 0, max);
        const uint16_t recorded = rows.centre[x];
        green[x] = rows.isGreen[x] != 0 ? recorded : interpolated;
    }
}

// Both responses have twice the scale of their input.
void SharpenRow(const uint16_t* green, int max, int softShare, uint16_t* __restrict out, int count) {
    // Twice the range plus one, so that the final halving gives exactly `max` at the top.
    const int limit = 2 * max + 1;
    for (int x = 0; x < count; ++x) {
        const auto g = [&](int k) -> int { return Pair(green[x - k], green[x + k]); };
        const int c = green[x];
        const int e = ((((g(5) + g(3)) >> 1) + g(2) + g(1)) >> 2) - (g(4) >> 1) + g(3);
        const int sharp = Clamp(((((g(1) + c) >> 1) + e) >> 2) - (g(2) >> 1) + 2 * c, 0, limit);
        const int outer = (((g(3) + g(1)) >> 1) - g(2) + g(1)) >> 2;
        const int soft = Clamp(((g(1) + c + outer + ((g(1) + c - g(2)) >> 1)) >> 2) + c, 0, limit);
        // The share counts in 16ths: 0 keeps the sharp response and 16 takes the soft one. A flat
        // 800 gives 1600 in both, and 800 here.
        out[x] = (sharp + (((soft - sharp) * softShare) >> 4)) >> 1;
    }
}

// Four times the colour's difference from the mean green, moved towards that from a single phase where that
// is smaller than both others.
int ColorDifference(int color, int g1, int g2, int64_t weight) {
    const int a = 4 * (color - g1);
    const int c = 4 * (color - g2);
    const int mean = 4 * color - 2 * (g1 + g2);
    int chosen = mean;
    // For a colour of 1000 with greens 990 and 900, `a` is 40, `c` 400 and the mean 220, so `a` is
    // chosen; a weight of 2048 goes halfway, to 130. With greens 990 and 1010 the mean is 0 and
    // stays.
    if (std::abs(a) < std::abs(c) && std::abs(a) < std::abs(mean)) chosen = a;
    if (std::abs(c) < std::abs(a) && std::abs(c) < std::abs(mean)) chosen = c;
    return static_cast<int>(Clamp<int64_t>(mean + (((chosen - mean) * weight) >> 12), -65536, 65535));
}

int64_t Coring(int64_t value, int64_t threshold) {
    // Subtracting the threshold avoids a jump where detail sets in: at 8, a value of 20 becomes
    // 12, -20 becomes -12, and 5 becomes 0.
    if (value >= threshold) return value - threshold;
    return value <= -threshold ? value + threshold : 0;
}

}  // namespace

void StdVerticalFilter(const MosaicRows& rows, uint16_t* colors, uint16_t* green, int count) {
    Vectorized<VerticalRow>(rows, colors, green, count);
}

void StdHorizontalFilter(const uint16_t* colors, const uint16_t* isGreen, uint16_t* own, uint16_t* other,
                         int count) {
    Vectorized<HorizontalRow>(colors, isGreen, own, other, count);
}

void StdSmoothGreen(const uint16_t* green, uint16_t* smooth, int count) {
    Vectorized<SmoothGreenRow>(green, smooth, count);
}

void StdGreenFilter(const MosaicRows& rows, int max, uint16_t* green, int count) {
    Vectorized<GreenRow>(rows, max, green, count);
}

void StdGreenSharpen(const uint16_t* green, const StdSettings& settings, uint16_t* sharp, int count) {
    Vectorized<SharpenRow>(green, settings.max, settings.softGreenShare, sharp, count);
}

void StdRebuildFromGreenPhases(const uint16_t* green, GreenPhaseWeights weights, const RgbRow& row,
                               int count) {
    // Divides by 16 with rounding, because the sums below carry every colour at 16 times its
    // scale.
    const auto unscale = [](int value) { return Clamp(((value >> 2) + 2) >> 2, 0, kMax14Bit); };
    for (int x = 0; x < count; ++x) {
        const int g1 = OnSample(green + x);
        const int g2 = BetweenSamples(green + x);
        const int dR = ColorDifference(row.red[x], g1, g2, weights.red);
        const int dB = ColorDifference(row.blue[x], g1, g2, weights.blue);
        const int sum = 4 * (g1 + g2 + row.red[x] + row.blue[x]);
        // With both weights 0 the terms cancel to 16 times the old red and blue, and 16 times the
        // mean green. Choosing a phase shifts the balance between them. All inputs of the pixel
        // were read above, so it can be overwritten.
        row.red[x] = unscale(sum + 3 * dR - dB);
        row.green[x] = unscale(sum - dR - dB);
        row.blue[x] = unscale(sum - dR + 3 * dB);
    }
}

void StdAddHalfHeightDetail(const MosaicRows& rows, const uint16_t* green, const StdSettings& settings,
                            uint16_t* sharp, int count) {
    const auto limit = [&](int64_t value) { return Clamp<int64_t>(value, -settings.max - 1, settings.max); };
    const auto term = [&](int64_t band, const DetailTerm& tuning) {
        // The gain counts in 32nds: a band of 100 with a coring of 20 and a gain of 16 gives 40.
        return limit((limit(Coring(limit(band), tuning.coring)) * tuning.gain) >> 5);
    };
    const auto curvature = [&](int x) {
        return rows.isGreen[x] != 0 ? limit(2 * rows.centre[x] - rows.above2[x] - rows.below2[x]) : 0;
    };
    const HalfHeightDetail& detail = settings.halfHeightDetail;
    for (int x = 0; x < count; ++x) {
        const uint16_t* g = green + x;
        // Only green sites have a curvature, and these alternate. At a green site the weights 6 +
        // 1 + 1 apply, at another 4 + 4; both make 8, which the shift takes out.
        const int64_t vertical = (6 * curvature(x) + 4 * (curvature(x - 1) + curvature(x + 1)) +
                                  curvature(x - 2) + curvature(x + 2)) >>
                                 3;
        const int64_t wide = limit(2 * g[0] - g[-2] - g[2]);
        // Both horizontal bands are 0 on flat or evenly sloping green, so only finer structure
        // adds detail.
        const int64_t narrow = g[-3] + g[3] + 2 * wide - g[-1] - g[1];
        // `WithDetail` takes the same bias off again. It lifts the unsigned sample, which leaves
        // room for a negative sum of detail. `sharp` must already hold the output of
        // `StdGreenSharpen`.
        sharp[x] += settings.sharpGreenBias + limit(term(vertical, detail.vertical) +
                                                    term(narrow, detail.narrow) + term(wide, detail.wide));
    }
}

}  // namespace pav
