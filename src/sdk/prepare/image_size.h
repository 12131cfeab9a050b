/*
 * Holds a picture size and the integer rounding that geometry needs, with areas in 64 bits.
 */
#pragma once

#include <cstdint>

namespace pav {

struct ImageSize {
    uint32_t width = 0;
    uint32_t height = 0;

    bool operator==(const ImageSize&) const = default;
    bool Empty() const { return width == 0 || height == 0; }
    uint64_t Area() const { return uint64_t{width} * height; }
};

// 7 by 2 gives 4. The divisor must not be 0.
constexpr uint64_t DivideRoundingUp(uint64_t value, uint64_t divisor) {
    return (value + divisor - 1) / divisor;
}

template <class Integer>
constexpr Integer EvenBelow(Integer value) {
    return value & ~Integer{1};
}

// 5 becomes 6, and 6 stays 6.
template <class Integer>
constexpr Integer EvenAbove(Integer value) {
    return EvenBelow<Integer>(value + 1);
}

}  // namespace pav
