/*
 * Resizes interleaved three-channel 16-bit images by pulling rows backwards through the steps.
 * `TwoPassResize` builds one `Plan` of taps and totals, which the bands share and do not change,
 * and gives each band a `BandResizer` with its own scratch rows and rings. `MakeRow` asks for the
 * rows that its column taps name; they come from `doubled_` or straight from `narrowed_`, whose
 * rows are source rows already resized across. Rows near a band's border are thus worked out by
 * the neighbouring band too, with no exchange between workers.
 */
#include "develop_cpu/host/two_pass_resize.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "core/bands.h"
#include "core/vectorize.h"
#include "develop_cpu/common/row_pool.h"
#include "develop_cpu/host/weighted_sums.h"

namespace pav {
namespace {

constexpr int kChannels = 3;
constexpr int kTapCount = 8;
constexpr int kReach = 8;  // of the low-pass filter, in source pixels
constexpr int kFilterLines = 2 * kReach + 1;

// The interpolator's cubic for each whole distance, highest power first.
constexpr float kCubics[5][4] = {
    {0.875F, -1.875F, 0, 1},
    {-0.75F, 4.125F, -7.125F, 3.75F},
    {0.25F, -2.125F, 5.875F, -5.25F},
    {-0.125F, 1.375F, -5, 6},
    {0, 0, 0, 0},
};

float InterpolatorWeight(float d) {
    // The whole part of `d` picks the cubic. Distances of 4 and more share the last row, whose
    // weight is 0.
    const float* c = kCubics[std::min(static_cast<int>(d), 4)];
    return c[0] * d * d * d + c[1] * d * d + c[2] * d + c[3];
}

// The comparison is strict: 1000 pixels to 800 goes without the filter, 1000 to 799 goes through
// it. `InterpolatorTaps`, `Plan` and `BandResizer` must all ask this same question, or taps and
// buffers would disagree about the doubling.
bool NeedsLowPass(const ResizeAxis& axis) {
    return static_cast<float>(axis.destination) / static_cast<float>(axis.source) < 0.8F;
}

// Positions count the pixels that the interpolator sees: doubled ones, after a low-pass filter.
AxisTaps InterpolatorTaps(const ResizeAxis& axis) {
    const int length = NeedsLowPass(axis) ? 2 * axis.source : axis.source;
    AxisTaps result = {.perPosition = kTapCount};
    result.taps.reserve(result.perPosition * axis.destination);
    for (int i = 0; i < axis.destination; ++i) {
        // Pixel centres are lined up, so the first position can lie before pixel 0: from 4 pixels
        // to 8 it is 0.5 * 4 / 8 - 0.5 = -0.25. It stays above -0.5, and the cast below then gives
        // centre 0.
        const float position = (static_cast<float>(i) + 0.5F) * length / axis.destination - 0.5F;
        const int centre = static_cast<int>(position);
        for (int j = centre - 3; j <= centre + 4; ++j) {
            // A tap before the line, or beyond its last position but one, keeps its own weight but
            // reads the centre pixel. Each position so has exactly `kTapCount` taps, and no index
            // leaves the line.
            result.taps.push_back(
                {j >= 0 && j <= length - 2 ? j : centre, InterpolatorWeight(std::abs(j - position))});
        }
    }
    return result;
}

// Sums are divided by this because the weights need not total 1. At position -0.25 the taps start
// at -3, so the pixel at distance 3.75 is left out, and the total is about 1.006.
float TotalWeight(std::span<const Tap> taps) {
    float total = 0;
    for (const Tap tap : taps) total += tap.weight;
    return total;
}

// The fraction is dropped, not rounded: 12.9 becomes 12. Negative weights can push a sum below 0
// or above the 16-bit range, hence the clamp.
int Truncate(float value) {
    return std::clamp(static_cast<int>(value), 0, 65535);
}

// `lines[kReach]` is the line being doubled and the others are its neighbours, be they rows or columns.
// Phase 0 lies on that line and phase 1 halfway to the next.
template <class Sample>
using Neighbours = std::array<const Sample*, kFilterLines>;

template <int kPhase, class Sample>
void LowPass(Neighbours<Sample> lines, ResizeFilter filter, Sample* __restrict out, size_t count) {
    // Coefficients count in units of 1/16384, so a flat area keeps its level when those applied to
    // a phase total 16384.
    constexpr float kFilterUnit = 1.0F / 16384;
    for (size_t i = 0; i < count; ++i) {
        float sum = kPhase == 0 ? static_cast<float>(filter[0]) * lines[kReach][i] : 0;
#pragma GCC unroll 8
        for (int k = 1; k <= kReach; ++k) {
            const auto pair = lines[kReach + kPhase - k][i] + lines[kReach + k][i];
            sum += static_cast<float>(filter[2 * k - kPhase]) * static_cast<float>(pair);
        }
        out[i] = Truncate(sum * kFilterUnit);
    }
}

void WidenRow(const uint16_t* __restrict row, float* __restrict out, size_t count) {
    std::copy_n(row, count, out);
}

// Down the columns one total serves the whole row; along a row the total changes with the pixel,
// which is what `DivideSamples` is for.
void DivideRow(const float* __restrict sums, float total, uint16_t* __restrict out, size_t count) {
    for (size_t i = 0; i < count; ++i) out[i] = Truncate(sums[i] / total);
}

void DivideSamples(const float* __restrict sums, const float* __restrict totals, uint16_t* __restrict out,
                   size_t count) {
    for (size_t i = 0; i < count; ++i) out[i] = Truncate(sums[i] / totals[i]);
}

// What all bands share.
struct Plan {
    // The taps are built from the members `across` and `down`, so these must stay declared before
    // them.
    Plan(const ResizeAxis& acrossAxis, const ResizeAxis& downAxis)
        : across(acrossAxis),
          down(downAxis),
          acrossTaps(InterpolatorTaps(across)),
          downTaps(InterpolatorTaps(down)) {
        for (int x = 0; x < across.destination; ++x) {
            // The total is repeated for the three channels, so that `DivideSamples` can step
            // through sums and totals with one index.
            acrossTotals.insert(acrossTotals.end(), kChannels, TotalWeight(acrossTaps.At(x)));
        }
        // A doubled row is kept as its even pixels followed by its odd ones.
        for (Tap& tap : acrossTaps.taps) {
            // With 1920 source pixels, doubled position 5 is the odd pixel 2: 2 + 1 * 1920 = 1922,
            // times 3 is sample 5766. The column taps stay row numbers.
            const int x = tap.position;
            tap.position = kChannels * (NeedsLowPass(across) ? x / 2 + x % 2 * across.source : x);
        }
    }

    ResizeAxis across;
    ResizeAxis down;
    AxisTaps acrossTaps;
    AxisTaps downTaps;
    std::vector<float> acrossTotals;  // one per destination sample
};

// Makes the rows of one band from top to bottom, pulling each from the step before as it is needed.
class BandResizer {
public:
    BandResizer(const Plan& plan, std::span<const uint16_t> source)
        : plan_(plan),
          source_(source),
          sourceSamples_(size_t{kChannels} * plan.across.source),
          samples_(size_t{kChannels} * plan.across.destination),
          padded_(sourceSamples_ + size_t{2} * kReach * kChannels),
          wide_(2 * sourceSamples_ + kPixelSlack),
          sums_(samples_ + kPixelSlack),
          narrowed_([&] { return TakeRow(); }),
          doubled_([&] { return TakeRow(); }) {}

    void MakeRow(int y, uint16_t* out) {
        // With equal heights, destination row `y` is source row `y`, and the column pass and both
        // rings are left out.
        if (plan_.down.destination == plan_.down.source) return ResizeAcross(y, out);
        InterpolateColumns(plan_.downTaps.At(y), out);
    }

private:
    uint16_t* TakeRow() { return pool_.Take(static_cast<int>(samples_)).data(); }

    void ResizeAcross(int y, uint16_t* out) {
        // Source rows follow each other without padding.
        const uint16_t* row = &source_[y * sourceSamples_];
        if (samples_ == sourceSamples_) {
            std::copy_n(row, samples_, out);
            return;
        }
        // Both branches leave in `wide_` the layout for which `Plan` worked out the tap positions.
        if (NeedsLowPass(plan_.across)) {
            PrefilterRows2x(row);
        } else {
            Vectorized<WidenRow>(row, wide_.data(), sourceSamples_);
        }
        InterpolateRows(out);
    }

    void PrefilterRows2x(const uint16_t* row) {
        float* first = &padded_[kReach * kChannels];
        float* last = first + sourceSamples_ - kChannels;
        Vectorized<WidenRow>(row, first, sourceSamples_);
        // The edge pixels are repeated eight times on either side, so the filter can run over the
        // whole row without a border case.
        for (int k = 1; k <= kReach; ++k) {
            std::copy_n(first, kChannels, first - k * kChannels);
            std::copy_n(last, kChannels, last + k * kChannels);
        }

        Neighbours<float> columns;
        // Entry `k` starts `k` pixels into the padded row. Entry 8 is therefore the source row
        // itself, and entry 16 ends exactly where `padded_` ends.
        for (size_t k = 0; k < columns.size(); ++k) columns[k] = &padded_[k * kChannels];
        Vectorized<LowPass<0, float>>(columns, plan_.across.lowPass, wide_.data(), sourceSamples_);
        Vectorized<LowPass<1, float>>(columns, plan_.across.lowPass, &wide_[sourceSamples_], sourceSamples_);
    }

    void InterpolateRows(uint16_t* out) {
        SumPixels(wide_.data(), plan_.acrossTaps, kChannels, sums_.data());
        Vectorized<DivideSamples>(sums_.data(), plan_.acrossTotals.data(), out, samples_);
    }

    const uint16_t* NarrowedRow(int y) {
        return narrowed_.Get(y, [&](int at, uint16_t* out) { ResizeAcross(at, out); });
    }

    void PrefilterColumns2x(int doubledY, uint16_t* out) {
        Neighbours<uint16_t> rows;
        for (int k = -kReach; k <= kReach; ++k) {
            // All 17 pointers are read together below, so they must stay valid until the filter
            // has run. Rows beyond the image repeat its first or last row: doubled row 7 lies
            // between source rows 3 and 4 and asks for -5 to 11, of which -5 to -1 become 0.
            rows[kReach + k] = NarrowedRow(std::clamp(doubledY / 2 + k, 0, plan_.down.source - 1));
        }
        if (doubledY % 2 == 0) {
            return Vectorized<LowPass<0, uint16_t>>(rows, plan_.down.lowPass, out, samples_);
        }
        Vectorized<LowPass<1, uint16_t>>(rows, plan_.down.lowPass, out, samples_);
    }

    const uint16_t* DoubledRow(int y) {
        return doubled_.Get(y, [&](int at, uint16_t* out) { PrefilterColumns2x(at, out); });
    }

    void InterpolateColumns(std::span<const Tap> taps, uint16_t* out) {
        std::array<WeightedRow, kTapCount> rows{};
        // All rows are fetched before any is summed, because making a missing row may run
        // `ResizeAcross`, which overwrites `sums_`.
        for (size_t k = 0; k < rows.size(); ++k) {
            const int y = taps[k].position;
            rows[k] = {NeedsLowPass(plan_.down) ? DoubledRow(y) : NarrowedRow(y), taps[k].weight};
        }
        SumRows<uint16_t>(rows, std::span(sums_).first(samples_));
        Vectorized<DivideRow>(sums_.data(), TotalWeight(taps), out, samples_);
    }

    const Plan& plan_;
    std::span<const uint16_t> source_;
    size_t sourceSamples_;
    size_t samples_;
    std::vector<float> padded_;  // a source row with its edge pixels repeated
    std::vector<float> wide_;    // what the interpolator reads along a row
    std::vector<float> sums_;
    // The rings hold bare pointers to rows taken from this pool, so it is declared first and
    // outlives them.
    RowPool pool_;
    RowRing<uint16_t*, kFilterLines> narrowed_;  // source rows at the destination's width
    RowRing<uint16_t*, kTapCount> doubled_;
};

}  // namespace

void TwoPassResize(std::span<const uint16_t> source, const ResizeAxis& across, const ResizeAxis& down,
                   std::span<uint16_t> destination, WorkerPool& pool) {
    const Plan plan(across, down);
    // A resizer changes its scratch rows and rings as it goes, so it cannot be shared between
    // bands. Row numbers count from the top of the image, and bands write to separate rows of
    // `destination`.
    const auto resizeBand = [&](const BandJob& band) {
        BandResizer resizer(plan, source);
        for (int y = band.firstRow; y < band.endRow; ++y) {
            resizer.MakeRow(y, &destination[size_t{kChannels} * across.destination * y]);
        }
    };
    DispatchBands(pool, resizeBand, {.width = across.destination, .height = down.destination});
}

}  // namespace pav
