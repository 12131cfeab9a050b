/*
 * Adds up weighted samples for the resizers in two shapes: `SumRows` blends whole rows,
 * `SumPixels` blends a few pixels of one row for each destination pixel. Both hand their loops to
 * `Vectorized`. The sums are left as they are, so dividing by the total weight is up to the
 * caller.
 */
#include "develop_cpu/host/weighted_sums.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "core/vectorize.h"
#include "develop_cpu/host/unaligned.h"

namespace pav {
namespace {

// The sums of a strip stay in registers, or at least in the first cache, while all rows are added to them.
constexpr size_t kStripSamples = 256;

template <class Sample>
void SumRowsInStrips(std::span<const WeightedRow> rows, std::span<float> sums) {
    for (size_t first = 0; first < sums.size(); first += kStripSamples) {
        // The last strip may be shorter: 600 sums are made as 256, 256 and 88.
        const size_t count = std::min(kStripSamples, sums.size() - first);
        std::array<float, kStripSamples> strip{};
        for (const WeightedRow row : rows) {
            const uint8_t* samples = static_cast<const uint8_t*>(row.samples) + first * sizeof(Sample);
            for (size_t i = 0; i < count; ++i) strip[i] += row.weight * LoadUnaligned<Sample>(samples, i);
        }
        std::copy_n(strip.begin(), count, &sums[first]);
    }
}

using Pixel = float __attribute__((vector_size(4 * sizeof(float))));

// A count of 0 stands for any; the common ones are known to the compiler, which unrolls them.
template <size_t kTapCount>
void SumPixelsOf(const float* row, const AxisTaps& axis, int channels, float* sums) {
    const size_t count = kTapCount != 0 ? kTapCount : axis.perPosition;
    const Tap* const end = axis.taps.data() + axis.taps.size();
    // The taps must be a whole multiple of `count`, or the loop would step past `end`.
    for (const Tap* taps = axis.taps.data(); taps != end; taps += count, sums += channels) {
        Pixel sum{};
        for (size_t k = 0; k < count; ++k) {
            Pixel pixel;
            // Four floats are read even for three channels, at a position that need not be aligned
            // for a vector.
            std::memcpy(&pixel, row + taps[k].position, sizeof pixel);
            sum += pixel * taps[k].weight;
        }
        // With fewer than four channels the surplus lands on the next pixel's place and is
        // overwritten by it, so pixels must go from left to right.
        std::memcpy(sums, &sum, sizeof sum);
    }
}

}  // namespace

template <class Sample>
void SumRows(std::span<const WeightedRow> rows, std::span<float> sums) {
    Vectorized<SumRowsInStrips<Sample>>(rows, sums);
}

// The template's body is in this file, so a further sample type needs its own line here.
template void SumRows<uint8_t>(std::span<const WeightedRow>, std::span<float>);
template void SumRows<uint16_t>(std::span<const WeightedRow>, std::span<float>);

void SumPixels(const float* row, const AxisTaps& taps, int channels, float* sums) {
    switch (taps.perPosition) {
    case 4: return Vectorized<SumPixelsOf<4>>(row, taps, channels, sums);
    case 8: return Vectorized<SumPixelsOf<8>>(row, taps, channels, sums);
    default: return Vectorized<SumPixelsOf<0>>(row, taps, channels, sums);
    }
}

}  // namespace pav
