/*
 * Rounds to the nearest whole number, halves away from zero: -2.5 gives -3.
 */
#pragma once

#include <cmath>

namespace pav {

inline double RoundHalfAway(double value) {
    return std::round(value);
}

}  // namespace pav
