#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "develop_cpu/common/saturate.h"

namespace pav {

/// A rectangle of samples that lies in somebody else's memory.
template <class Sample>
struct PlaneView {
    Sample* origin = nullptr;
    ptrdiff_t stride = 0;  ///< samples from one row to the next
    int width = 0;
    int height = 0;

    Sample* Row(int y) const { return origin + y * stride; }

    operator PlaneView<const Sample>() const { return {origin, stride, width, height}; }
};

using Plane = PlaneView<uint16_t>;
using ConstPlane = PlaneView<const uint16_t>;

struct SplitPosition {
    int32_t whole;
    float fraction;
};

/// Splits any position so that its whole part lies in 0 to `last`. Before the start the fraction is 0; past
/// the end it is kept, or else 1.
constexpr SplitPosition SplitWithin(float position, int32_t last, bool keepFractionPastEnd) {
    const float bounded = Clamp(position, 0.0F, float{1 << 24});
    const auto whole = static_cast<int32_t>(bounded);
    const int32_t base = std::min(whole, keepFractionPastEnd ? INT32_MAX : last);
    return {std::min(whole, last), std::min(bounded - static_cast<float>(base), 1.0F)};
}

/// The value at the fractions `fx` and `fy` from `p00` towards its right and its lower neighbour.
constexpr float Bilinear(float p00, float p01, float p10, float p11, float fx, float fy) {
    return p00 + (p01 - p00) * fx + (p10 - p00) * fy + (p11 - p01 - p10 + p00) * fx * fy;
}

}  // namespace pav
