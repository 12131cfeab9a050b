#pragma once

#include <array>
#include <cstdint>

namespace pav {

/// Two 16-bit values that hosts receive as one 32-bit word, the first in its low half.
struct HalfWords {
    uint32_t Word() const { return uint32_t{halves[1]} << 16 | halves[0]; }

    std::array<uint16_t, 2> halves;
};

}  // namespace pav
