#pragma once

#include <array>

namespace pav::sample {

inline constexpr int kChartWidth = 4096;
inline constexpr int kChartHeight = 2160;

/// Linear BT.709 red, green and blue; 1.0 is white.
using Light = std::array<double, 3>;

/// A test chart of colour patches, ramps, fine detail and glossy spheres. Its backdrop goes on beyond its
/// edges, and its own edges are a little soft, as a lens would leave them.
Light ChartAt(double x, double y);

}  // namespace pav::sample
