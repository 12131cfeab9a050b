#pragma once

#include <cstdint>

namespace pav {

/// Like std::clamp, but by value, which lets a loop vectorise. NaN gives `low`.
template <class T>
constexpr T Clamp(T value, T low, T high) {
    const T raised = value > low ? value : low;
    return raised < high ? raised : high;
}

/// Truncates towards zero within `low` to `high`, which `Real` must hold exactly. Defined for every value.
template <class Real>
constexpr int32_t TruncateWithin(Real value, int32_t low, int32_t high) {
    return static_cast<int32_t>(Clamp(value, static_cast<Real>(low), static_cast<Real>(high)));
}

}  // namespace pav
