#include "core/monotone_curve.h"

namespace pav {
namespace {

double Secant(std::span<const CurvePoint> points, size_t i) {
    return (points[i + 1].y - points[i].y) / (points[i + 1].x - points[i].x);
}

/// The weighted harmonic mean of the two secants, which keeps a cubic Hermite spline monotonic.
double SlopeAt(std::span<const CurvePoint> points, size_t i) {
    if (i == 0) return Secant(points, 0);
    if (i == points.size() - 1) return Secant(points, i - 1);
    const double before = points[i].x - points[i - 1].x;
    const double after = points[i + 1].x - points[i].x;
    return 3 * (before + after) /
           ((before + 2 * after) / Secant(points, i - 1) + (2 * before + after) / Secant(points, i));
}

}  // namespace

double MonotoneCurveAt(std::span<const CurvePoint> points, double x) {
    if (x <= points.front().x) return points.front().y;
    if (x >= points.back().x) return points.back().y;
    size_t i = 0;
    while (points[i + 1].x <= x) ++i;

    const double width = points[i + 1].x - points[i].x;
    const double t = (x - points[i].x) / width;
    const double secant = Secant(points, i);
    const double bend = (SlopeAt(points, i) - secant) * (1 - t) - (SlopeAt(points, i + 1) - secant) * t;
    return points[i].y + width * t * (secant + (1 - t) * bend);
}

}  // namespace pav
