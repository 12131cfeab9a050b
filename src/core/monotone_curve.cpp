/*
 * Evaluates a smooth rising curve: MonotoneCurve finds the segment for `x`, and SlopeAt gives the
 * slopes at its two ends.
 */
#include "core/monotone_curve.h"

#include <algorithm>

namespace pav {
namespace {

// A weighted harmonic mean of the two chords at a point never lets the spline overshoot.
double SlopeAt(std::span<const CurvePoint> points, size_t i) {
    const auto run = [&](size_t k) { return points[k + 1].x - points[k].x; };
    const auto chord = [&](size_t k) { return (points[k + 1].y - points[k].y) / run(k); };
    if (i == 0) return chord(0);
    if (i + 1 == points.size()) return chord(i - 1);
    const double before = 2 * run(i) + run(i - 1);
    const double after = run(i) + 2 * run(i - 1);
    // The flatter chord dominates: with equal runs, chords of 1 and 3 give 1.5, not 2. A level
    // chord would divide by zero, hence the rising y.
    return (before + after) / (before / chord(i - 1) + after / chord(i));
}

}  // namespace

double MonotoneCurve(std::span<const CurvePoint> points, double x) {
    size_t i = 0;
    while (i + 2 < points.size() && x >= points[i + 1].x) ++i;
    const double run = points[i + 1].x - points[i].x;
    // At a `t` of 0 or 1 the bend term vanishes, which leaves the end point's own y.
    const double t = std::clamp((x - points[i].x) / run, 0.0, 1.0);
    const double bend = (1 - t) * SlopeAt(points, i) - t * SlopeAt(points, i + 1);
    return points[i].y + (points[i + 1].y - points[i].y) * t * t * (3 - 2 * t) + run * t * (1 - t) * bend;
}

}  // namespace pav
