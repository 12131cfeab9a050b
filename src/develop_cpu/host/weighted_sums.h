#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace pav {

// The inner loops of both resizers. Terms are added in the order of the taps, in single precision, so every
// instruction-set level gives the same sums.

/// One term of a weighted sum.
struct Tap {
    int32_t position;
    float weight;
};

/// The taps of every destination position along one axis.
struct AxisTaps {
    size_t perPosition = 0;
    std::vector<Tap> taps;

    std::span<const Tap> At(size_t position) const { return {&taps[position * perPosition], perPosition}; }
};

/// A row of samples at any address, and its share of a sum.
struct WeightedRow {
    const void* samples;
    float weight;
};

/// Sums rows of `uint8_t` or `uint16_t`, sample by sample.
template <class Sample>
void SumRows(std::span<const WeightedRow> rows, std::span<float> sums);

/// `SumPixels` moves four channels at a time, so both of its rows need this many floats behind their end.
inline constexpr size_t kPixelSlack = 3;

/// Sums along a row of pixels of up to four channels. A tap's position is that of its pixel's first sample.
void SumPixels(const float* row, const AxisTaps& taps, int channels, float* sums);

}  // namespace pav
