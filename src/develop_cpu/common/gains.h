#pragma once

#include <cmath>
#include <cstdint>

#include "core/develop_block.h"
#include "develop_cpu/common/saturate.h"

namespace pav {

/// The mean of a set's two greens.
template <class Levels>
int64_t GreenOf(const Levels& levels) {
    return (int64_t{levels[kG1]} + levels[kG2]) / 2;
}

/// The `wbGain` of kR, kG1, kG2 or kB times the exposure, which a log-coded frame takes in steps of 1/512.
inline int64_t ExposedGain(const PavDevelopBlock& block, size_t phase) {
    constexpr int32_t kUnit = 512;
    constexpr int32_t kLargest = kUnit << static_cast<int>(kMaxToneGain);
    return block.wbGain[phase] * int64_t{TruncateWithin(std::exp2(block.toneGain) * kUnit, 0, kLargest)} /
           kUnit;
}

}  // namespace pav
