/*
 * Turns the Bayer mosaic into red, green and blue planes in three passes over an area. The first
 * green pass writes an estimate, the red and blue pass reads it as the base of its colour
 * differences, and the second green pass overwrites it with the final green, so the passes can't
 * change places. Both green passes share one row loop, take their per-site functions as template
 * arguments and judge direction from the mosaic alone. The kernel mode becomes a template argument
 * once per run, which keeps that choice out of the row loops.
 */
#include "develop_cpu/hq/interpolation.h"

#include <algorithm>
#include <cstdlib>

#include "core/vectorize.h"
#include "develop_cpu/common/saturate.h"
#include "develop_cpu/common/signal_range.h"

namespace pav {
namespace {

using Params = PavHQ_Interpolation::Params;

// Up to here single precision gives the blend weight exactly.
constexpr int32_t kLargestThreshold = 1 << 19;

// Values of the kernel mode. Any other is a half-height mode without fixed kernels.
enum : int32_t { kFullHeight, kSharpKernels, kSoftKernels, kNoKernels };

int ToSample(int value) {
    return Clamp(value, 0, int{UINT16_MAX});
}

struct Direction {
    int hLap;  // curvature of the site's own colour along the row
    int vLap;
    int excess;  // of the gradient difference over the threshold
    int lean;    // from -16, all vertical, to 16, all horizontal

    // Holds from a gradient difference of threshold - 1 upwards, so a threshold of 1 or less makes
    // every site clear.
    bool IsClear() const { return excess >= 0; }
};

// The curvatures see no sample above kLimit.
template <int kLimit>
Direction DirectionAt(PairedSite site, const Params& params) {
    // Samples of the site's own colour lie two apart, hence the distance of 2. The steps between
    // direct neighbours further down are taken uncapped.
    const auto at = [&](int dx, int dy) { return std::min(site.At(dx, dy), kLimit); };
    const int hLap = 2 * at(0, 0) - at(-2, 0) - at(2, 0);
    const int vLap = 2 * at(0, 0) - at(0, -2) - at(0, 2);
    const int vertical = std::abs(site.At(0, -1) - site.At(0, 1)) + std::abs(vLap);
    const int horizontal = std::abs(site.At(-1, 0) - site.At(1, 0)) + std::abs(hLap);
    // Positive where the column changes more than the row, which calls for interpolation along the
    // row. The tuned weight has no bound here, so the product is one that may wrap.
    const int d = WrappingProduct(vertical, params.verticalWeight) / 32 - horizontal;

    const int t = params.threshold;
    const int excess = std::abs(d) - (t - 1);
    // Half of t is added so that 16 * |d| / t is rounded. With t = 64 and d = 20, lead is 32 + 320
    // = 352 and blend is 5.5 cut to 5. From |d| = 63 the site is clear and takes 16.
    const int lead = t / 2 + 16 * std::min(std::abs(d), kLargestThreshold);
    // The divisor stays at 1 or more because this is computed even where the weight of 16 replaces
    // it.
    const auto blend = static_cast<int>(static_cast<float>(lead) / static_cast<float>(std::max(t, 1)));
    const int weight = excess >= 0 ? 16 : blend;
    // At d = 0 a threshold of 1 or less leans fully to the row; a larger one gives a blend of 0
    // and so no lean.
    return {hLap, vLap, excess, d >= std::min(t - 1, 1) ? weight : -weight};
}

// Rounds towards zero, where a bare shift would round down: -5 with a shift of 2 gives (-5 + 3) >>
// 2 = -1, not -2.
int DivideByPowerOfTwo(int value, int shift) {
    return (value + (value < 0 ? (1 << shift) - 1 : 0)) >> shift;
}

int EstimateAtColor(PairedSite site, const Params& params) {
    const Direction direction = DirectionAt<kMax14Bit>(site, params);
    const int across =
        ToSample(site.Across(1) / 2 + DivideByPowerOfTwo(direction.hLap, params.laplacianShift));
    const int down = ToSample(site.Down(1) / 2 + DivideByPowerOfTwo(direction.vLap, params.laplacianShift));
    // The weights sum to 32. A lean of 5 takes 21 parts from the row and 11 from the column; a
    // lean of 16 takes the row alone.
    return ((16 - direction.lean) * down + (16 + direction.lean) * across) >> 5;
}

template <int kMode>
int FixedKernelAtGreen(PairedSite site) {
    if (kMode == kSoftKernels) return (site.OwnLattice() + 16 * site.Corners(1, 1)) / 128;
    if (kMode != kSharpKernels) return site.Centre();
    // The outer samples count negatively, so the sum can leave the sample range beside a strong
    // edge.
    return ToSample(
        (323 * site.Centre() + 64 * site.Corners(1, 1) - 12 * site.Cross(2) - 5 * site.Corners(2, 2)) / 512);
}

// Half-height frames have their green sites smoothed too.
template <int kMode>
int EstimateAtGreen(PairedSite site, const Params& params) {
    if (kMode == kFullHeight) return site.Centre();
    const Direction direction = DirectionAt<kMax14Bit>(site, params);
    const int across = site.Across(2);
    const int down = site.Down(2);
    // Three quarters come from the site itself and an eighth from each of two samples of its
    // colour along the better direction.
    const int directed = (6 * site.Centre() + (direction.lean > 0 ? across : down)) / 8;
    const int fixed = FixedKernelAtGreen<kMode>(site);
    return direction.IsClear() ? directed : fixed;
}

// At a red or blue site, a mode's fixed kernel stands in for `Directed` unless a direction is clear.
template <int kMode, int kLimit, auto Directed>
int OrFixedKernel(PairedSite site, const Params& params) {
    const int directed = Directed(site, params);
    if (kMode != kSharpKernels && kMode != kSoftKernels) return directed;
    // Both kernels keep the level of a flat area: 4 * 150 - 8 * 11 = 512 and 4 * 6 + 8 = 32.
    const int knights = site.Corners(1, 2) + site.Corners(2, 1);
    const int fixed = kMode == kSharpKernels ? ToSample((150 * site.Cross(1) - 11 * knights) / 512)
                                             : (6 * site.Cross(1) + knights) / 32;
    return DirectionAt<kLimit>(site, params).IsClear() ? directed : fixed;
}

// Moves a smooth value towards a sharp one, as far as a direction stands out.
int Sharpen(int smooth, int sharp, const Direction& direction, const Params& params) {
    // With a gain of 1024, smooth 1000 and sharp 1040, a lean of 8 gives 8 * 40 * 1024 / 16 =
    // 20480, which the shift makes 20, so the result is 1020. A lean of 0 leaves the smooth value.
    const int detail = WrappingProduct(std::abs(direction.lean) * (sharp - smooth), params.detailGain) / 16;
    return ToSample(smooth + (detail >> 10));
}

int FinalGreenAtGreen(PairedSite site, const Params& params) {
    const int smooth = (4 * site.Centre() + site.Corners(1, 1)) / 8;
    return Sharpen(smooth, site.Centre(), DirectionAt<UINT16_MAX>(site, params), params);
}

int FinalGreenAtColor(PairedSite site, const Params& params) {
    const Direction direction = DirectionAt<UINT16_MAX>(site, params);
    const int across = site.Across(1);
    const int down = site.Down(1);
    // A lean of 0 picks the column as the sharp value, but that has no effect since its weight is
    // then 0.
    return Sharpen((across + down) / 4, ((direction.lean > 0 ? across : down) + 1) / 2, direction, params);
}

// Each pair is a green site and the red or blue one to its right.
template <auto AtGreen, auto AtColor>
void GreenRow(PairedSite bayer, Params params, uint16_t* __restrict green, int pairs) {
    PAV_INDEPENDENT_ROUNDS
    for (ptrdiff_t i = 0; i < pairs; ++i) {
        StorePair(green + 2 * i, AtGreen(bayer + 2 * i, params), AtColor(bayer + 2 * i + 1, params));
    }
}

// Green plus the mean colour difference of the nearest sites of the wanted colour.
void RedBlueRow(PairedSite bayer, PairedSite green, uint16_t* __restrict own, uint16_t* __restrict other,
                int pairs) {
    PAV_INDEPENDENT_ROUNDS
    for (ptrdiff_t i = 0; i < pairs; ++i) {
        const PairedSite b = bayer + 2 * i;
        const PairedSite g = green + 2 * i;
        // The row's colour lies left and right of the green site. With green 500, neighbours 300
        // and 320 and green estimates there of 480 and 520, the result is 500 + (620 - 1000) / 2 =
        // 310. The colour site keeps its mosaic sample.
        StorePair(own + 2 * i, ToSample(g.Centre() + (b.Across(1) - g.Across(1)) / 2), (b + 1).Centre());
        StorePair(other + 2 * i, ToSample(g.Centre() + (b.Down(1) - g.Down(1)) / 2),
                  ToSample((g + 1).Centre() + ((b + 1).Corners(1, 1) - (g + 1).Corners(1, 1)) / 4));
    }
}

}  // namespace

// After the pyramid noise reduction the curvature is divided away, which leaves plain directional means.
PavHQ_Interpolation::PavHQ_Interpolation(const PavHQTuningBlock& tuning, uint32_t cfaPattern, uint32_t nrMode)
    : params_{std::clamp(tuning.interpLevel, -kLargestThreshold, kLargestThreshold), tuning.interpGain,
              tuning.interpWeight, tuning.halfHeightFlag,
              nrMode == kPavNrMode_Off || tuning.halfHeightFlag != kFullHeight ? 2 : 14},
      pattern_(cfaPattern) {}

void PavHQ_Interpolation::Run(PavHQProcContext& context, const Area& area) const {
    switch (params_.kernelMode) {
    case kFullHeight: return RunPasses<kFullHeight>(context, area);
    case kSharpKernels: return RunPasses<kSharpKernels>(context, area);
    case kSoftKernels: return RunPasses<kSoftKernels>(context, area);
    default: return RunPasses<kNoKernels>(context, area);
    }
}

template <int kMode>
void PavHQ_Interpolation::RunPasses(PavHQProcContext& context, const Area& area) const {
    // The margin is for the red and blue pass, which reads green one site around each of its own,
    // including those of pairs that hang over the area's sides.
    GreenPass<EstimateAtGreen<kMode>, OrFixedKernel<kMode, kMax14Bit, EstimateAtColor>>(context,
                                                                                        area.Grown(2, 1));
    RedBluePass(context, area);
    GreenPass<FinalGreenAtGreen, OrFixedKernel<kMode, UINT16_MAX, FinalGreenAtColor>>(context, area);
}

template <auto AtGreen, auto AtColor>
void PavHQ_Interpolation::GreenPass(PavHQProcContext& context, const Area& area) const {
    WorkPlane& green = context.planes[kGreen];
    // Pairs start at a green site, so a row of them may reach one column outside the area.
    green.Cover(area.Grown(1, 0));
    for (int y = area.top; y < area.bottom; ++y) {
        const SitePairs row = pattern_.Pairs(area, y);
        Vectorized<GreenRow<AtGreen, AtColor>>(SiteAt<PairedSite>(context.input, row.x, y), params_,
                                               green.At(row.x, y), row.count);
    }
}

void PavHQ_Interpolation::RedBluePass(PavHQProcContext& context, const Area& area) const {
    PlaneTriple& planes = context.planes;
    for (const size_t k : {kRed, kBlue}) planes[k].Cover(area.Grown(1, 0));
    for (int y = area.top; y < area.bottom; ++y) {
        const SitePairs row = pattern_.Pairs(area, y);
        Vectorized<RedBlueRow>(SiteAt<PairedSite>(context.input, row.x, y),
                               SiteAt<PairedSite>(planes[kGreen], row.x, y), planes[row.own].At(row.x, y),
                               planes[row.other].At(row.x, y), row.count);
    }
}

}  // namespace pav
