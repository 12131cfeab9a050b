#pragma once

#include <span>

namespace pav {

struct CurvePoint {
    double x;
    double y;
};

/// The value at `x` of a smooth curve that passes through `points` and rises wherever they do (a cubic
/// Hermite spline). There are at least two points, rising in both x and y; beyond them the curve is level.
double MonotoneCurve(std::span<const CurvePoint> points, double x);

}  // namespace pav
