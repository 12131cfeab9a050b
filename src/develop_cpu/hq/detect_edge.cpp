#include "develop_cpu/hq/detect_edge.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <numeric>

#include "core/vectorize.h"
#include "develop_cpu/common/builtin_tables.h"
#include "develop_cpu/common/saturate.h"
#include "develop_cpu/common/signal_range.h"

namespace pav {
namespace {

using Filter = PavHQ_DetectEdge::Filter;
using Shaping = PavHQ_DetectEdge::Shaping;

constexpr int kLowest = -16384;
constexpr int kHighest = 16383;
constexpr int kBrightest = kMax14Bit / 16;  // entry of the noise ramp

int32_t Pick(const PavHQTuningBlock& tuning, size_t table, int32_t level) {
    return tuning.levelTables[table][std::clamp(level, 0, 10)];
}

// The outermost taps of a kernel are not applied.
Filter MakeFilter(const EdgeKernel& kernel, int32_t divisor) {
    const int32_t nonZero = divisor == 0 ? 1 : divisor;
    const int32_t shift = nonZero > 0 && std::has_single_bit(static_cast<uint32_t>(nonZero))
                              ? std::countr_zero(static_cast<uint32_t>(nonZero))
                              : -1;
    return {{kernel[1], kernel[2], kernel[3], kernel[4], kernel[5]}, nonZero, shift};
}

Filter Smoothing(const EdgeKernel& kernel) {
    return MakeFilter(kernel,
                      std::accumulate(kernel.begin(), kernel.end(), 0, WrappingSum<int32_t, int32_t>));
}

// A fine and a coarse kernel, which lie side by side like their two weights, mixed by the edge level.
Filter BandPass(const PavHQTuningBlock& tuning, size_t firstKernel, size_t firstTable) {
    const int32_t fine = Pick(tuning, firstTable, tuning.edgeLevel);
    const int32_t coarse = Pick(tuning, firstTable + 1, tuning.edgeLevel);
    EdgeKernel mixed;
    for (size_t k = 0; k < mixed.size(); ++k) {
        mixed[k] = WrappingSum(WrappingProduct(tuning.kernels[firstKernel][k], fine),
                               WrappingProduct(tuning.kernels[firstKernel + 1][k], coarse));
    }
    return MakeFilter(mixed, WrappingSum(fine, coarse));
}

Shaping MakeShaping(const PavHQTuningBlock& tuning, const PavDevelopBlock& block) {
    const int32_t level = tuning.edgeLevel;
    return {.headroom = Headroom(block),
            .noiseScale = Pick(tuning, 9, tuning.edgeCurve),
            .verticalGain = tuning.edgeGain,
            .weights = {Pick(tuning, 6, level), Pick(tuning, 7, level), Pick(tuning, 8, level)},
            .gain = tuning.edgeParamA,
            .limit = tuning.edgeParamB,
            .brightening = Pick(tuning, 0, tuning.detailLevel),
            .darkening = Pick(tuning, 1, tuning.detailLevel)};
}

// `step` leads from one tap to the next. Double precision truncates as the integer division does; a
// divisor that is a power of two, as the built-in tuning's all are, is a shift that rounds towards zero.
// `kThreeTaps` leaves out the outer taps, which are then 0.
template <class Sample, bool kByShift, bool kThreeTaps>
void IntegerFilterRow(const Sample* source, ptrdiff_t step, Filter filter, int16_t* __restrict out,
                      int count) {
    for (ptrdiff_t x = 0; x < count; ++x) {
        const auto tap = [&](int k) { return WrappingProduct(source[x + (k - 2) * step], filter.taps[k]); };
        const int32_t sum = kThreeTaps ? WrappingSum(tap(1), tap(2), tap(3))
                                       : WrappingSum(tap(0), tap(1), tap(2), tap(3), tap(4));
        if constexpr (kByShift) {
            const int32_t rounding = (sum >> 31) & ((int32_t{1} << filter.shift) - 1);
            out[x] = Clamp((sum + rounding) >> filter.shift, kLowest, kHighest);
        } else {
            out[x] = TruncateWithin(static_cast<double>(sum) / filter.divisor, kLowest, kHighest);
        }
    }
}

// The second differences of the built-in tuning have three taps.
bool HasThreeTaps(const Filter& filter) {
    return filter.taps.front() == 0 && filter.taps.back() == 0;
}

template <class Sample>
void FilterInIntegers(const Sample* source, ptrdiff_t step, const Filter& filter, int16_t* out, int count) {
    if (filter.shift >= 0 && HasThreeTaps(filter)) {
        Vectorized<IntegerFilterRow<Sample, true, true>>(source, step, filter, out, count);
    } else if (filter.shift >= 0) {
        Vectorized<IntegerFilterRow<Sample, true, false>>(source, step, filter, out, count);
    } else {
        Vectorized<IntegerFilterRow<Sample, false, false>>(source, step, filter, out, count);
    }
}

// A luma sample over the headroom is the same in every tap that reads it, so it is worked out once.
void ScaleRow(const uint16_t* luma, float headroom, float* __restrict out, int count) {
    for (int x = 0; x < count; ++x) out[x] = static_cast<float>(luma[x]) / headroom;
}

// The bounds of a result, which reach the row function as arguments: with constant bounds GCC converts
// before it clamps and then picks each bound's samples by comparisons, at half again the instructions.
struct FloatBounds {
    float low;
    float high;
};

constexpr FloatBounds kResultBounds = {kLowest, kHighest};

// Dividing by a power of two is multiplying by its exact inverse, `kByPowerOfTwo`. The outer taps, which
// `kThreeTaps` leaves out, add +0 to the sum (the samples are not negative), which changes at most the sign
// of a zero sum, which truncates to 0 all the same.
template <bool kByPowerOfTwo, bool kThreeTaps>
void ScaledFilterRow(const float* source, ptrdiff_t step, Filter filter, FloatBounds bounds,
                     int16_t* __restrict out, int count) {
    const float inverse = std::ldexp(1.0F, -std::max(filter.shift, 0));
    for (ptrdiff_t x = 0; x < count; ++x) {
        const auto tap = [&](int k) {
            return source[x + (k - 2) * step] * static_cast<float>(filter.taps[k]);
        };
        const float sum = kThreeTaps ? tap(1) + tap(2) + tap(3) : tap(0) + tap(1) + tap(2) + tap(3) + tap(4);
        const float quotient = kByPowerOfTwo ? sum * inverse : sum / static_cast<float>(filter.divisor);
        out[x] = static_cast<int32_t>(Clamp(quotient, bounds.low, bounds.high));
    }
}

int32_t Core(int32_t value, int32_t threshold) {
    const int32_t beyond = std::max(WrappingSum(std::abs(value), WrappingProduct(threshold, -1)), 0);
    return value > 0 ? beyond : -beyond;
}

int32_t Shape(int32_t edge, const Shaping& shaping) {
    const int32_t scaled = WrappingProduct(edge, shaping.gain) / 32;
    const int32_t size = std::min(edge >= 0 ? scaled : -scaled, shaping.limit);
    const int32_t level = edge >= 0 ? shaping.brightening : shaping.darkening;
    const int32_t detail = WrappingProduct(WrappingProduct(size, 64), level) / 32;
    return edge >= 0 ? std::min(detail >> 6, kHighest) : std::max(-detail >> 6, kLowest);
}

// Scaling by a power of two commutes with rounding, so the scaled luma over 16 is exactly luma over 16 times
// the headroom. `noise` is the ramp times the noise scale.
void CombineRow(const float* scaledLuma, const int16_t* vertical, const int16_t* horizontal,
                const int16_t* mixed, const int32_t* noise, Shaping shaping, int16_t* __restrict out,
                int count) {
    for (int x = 0; x < count; ++x) {
        const auto brightness = static_cast<int>(scaledLuma[x] / 16);
        const int32_t threshold = noise[std::min(brightness, kBrightest)];
        const auto part = [&](int32_t response, size_t k) {
            return WrappingProduct(Core(response, threshold), shaping.weights[k]);
        };
        const int32_t sum = WrappingSum(part(WrappingProduct(vertical[x], shaping.verticalGain) / 32, 0),
                                        part(horizontal[x], 1), part(mixed[x], 2));
        out[x] = Shape(Clamp(sum / 16, kLowest, kHighest), shaping);
    }
}

}  // namespace

PavHQ_DetectEdge::PavHQ_DetectEdge(const PavHQTuningBlock& tuning, const PavDevelopBlock& block)
    : responses_{{{Smoothing(tuning.kernels[0]), BandPass(tuning, 1, 2), true},
                  {Smoothing(tuning.kernels[5]), BandPass(tuning, 6, 4), false},
                  {MakeFilter(tuning.kernels[3], 1), MakeFilter(tuning.kernels[4], 1), true}}},
      shaping_(MakeShaping(tuning, block)),
      inIntegers_(block.gammaType == kPavGamma_OrsanLog) {
    std::ranges::transform(EdgeNoiseRamp(), noise_.begin(),
                           [&](int32_t level) { return WrappingProduct(level, shaping_.noiseScale); });
}

void PavHQ_DetectEdge::Run(PavHQProcContext& context, const Area& area) const {
    const WorkPlane& luma = context.work[kLuma];
    const Area wide = area.Grown(2, 2);
    context.scaledLuma.Cover(wide);
    for (int y = wide.top; y < wide.bottom; ++y) {
        Vectorized<ScaleRow>(luma.At(wide.left, y), shaping_.headroom, context.scaledLuma.At(wide.left, y),
                             wide.Width());
    }
    PlaneTriple& found = context.planes;
    for (size_t k = 0; k < found.size(); ++k) {
        Respond(responses_[k], context, context.edgeBuffer, found[k], area);
    }

    context.edgeBuffer.Cover(area);
    for (int x = area.left, y = area.top; y < area.bottom; ++y) {
        Vectorized<CombineRow>(context.scaledLuma.At(x, y), found[0].SignedAt(x, y), found[1].SignedAt(x, y),
                               found[2].SignedAt(x, y), noise_.data(), shaping_,
                               context.edgeBuffer.SignedAt(x, y), area.Width());
    }
}

void PavHQ_DetectEdge::Respond(const Response& response, const PavHQProcContext& context, WorkPlane& between,
                               WorkPlane& out, const Area& area) const {
    const WorkPlane& luma = context.work[kLuma];
    const Area wide = response.firstAlongRow ? area.Grown(0, 2) : area.Grown(2, 0);
    between.Cover(wide);
    const auto firstStep = [&](ptrdiff_t stride) { return response.firstAlongRow ? 1 : stride; };
    for (int y = wide.top; y < wide.bottom; ++y) {
        int16_t* row = between.SignedAt(wide.left, y);
        if (inIntegers_) {
            FilterInIntegers(luma.At(wide.left, y), firstStep(luma.Stride()), response.first, row,
                             wide.Width());
        } else {
            const float* source = context.scaledLuma.At(wide.left, y);
            const ptrdiff_t step = firstStep(context.scaledLuma.Stride());
            const Filter& filter = response.first;
            if (filter.shift >= 0 && HasThreeTaps(filter)) {
                Vectorized<ScaledFilterRow<true, true>>(source, step, filter, kResultBounds, row,
                                                        wide.Width());
            } else if (filter.shift >= 0) {
                Vectorized<ScaledFilterRow<true, false>>(source, step, filter, kResultBounds, row,
                                                         wide.Width());
            } else {
                Vectorized<ScaledFilterRow<false, false>>(source, step, filter, kResultBounds, row,
                                                          wide.Width());
            }
        }
    }
    out.Cover(area);
    const ptrdiff_t secondStep = response.firstAlongRow ? between.Stride() : 1;
    for (int y = area.top; y < area.bottom; ++y) {
        FilterInIntegers<int16_t>(between.SignedAt(area.left, y), secondStep, response.second,
                                  out.SignedAt(area.left, y), area.Width());
    }
}

}  // namespace pav
