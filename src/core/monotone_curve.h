#pragma once

#include <span>

namespace pav {

struct CurvePoint {
    double x;
    double y;
};

/// The value at `x` of a smooth curve through rising points that never overshoots them. Where three points
/// lie on a line, so does the curve between the first two. Beyond the ends it is level.
double MonotoneCurveAt(std::span<const CurvePoint> points, double x);

}  // namespace pav
