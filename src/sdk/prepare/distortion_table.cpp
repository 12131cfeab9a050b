#include <algorithm>
#include <array>

#include "sdk/prepare/lens_record.h"

// The distortion curve is resampled at 17 evenly spaced radii. A quadratic B-spline through them, in the
// camera's own fixed point, gives the displacement in between, and a straight line gives it beyond.

namespace pav {
namespace {

constexpr int kLastControlPoint = 16;
constexpr int kLastSplinePosition = 8191;  // The last radius of the curve; control points lie 512 apart.

// Displacements are in 1/256 of a pixel of this pitch, whatever the sensor's own is.
constexpr double kNominalPitchMm = 0.00536;

using ControlPoints = std::array<int64_t, kLastControlPoint + 1>;

// kImageHeightMm in double precision.
double ImageHeightMm(uint32_t radius) {
    return radius / double{kImageHeightUnits} * 21.635;
}

int32_t DistortionValueAt(const tagLensCorrectionInfo& lens, uint32_t radius) {
    const auto& radii = lens.distortionRadius;
    const auto& values = lens.distortionValue;
    const size_t last = lens.distortionCount - 1;
    if (radius <= radii[0]) return values[0];
    if (radius >= radii[last]) return values[last];
    size_t j = 1;
    while (radii[j] < radius) ++j;
    const int64_t rise = int64_t{values[j] - values[j - 1]} * (radius - radii[j - 1]);
    return values[j - 1] + static_cast<int32_t>(rise / (radii[j] - radii[j - 1]));
}

ControlPoints MakeControlPoints(const tagLensCorrectionInfo& lens, uint32_t lastRadius) {
    ControlPoints points;
    for (uint32_t k = 0; k < points.size(); ++k) {
        const uint32_t radius = k * lastRadius / kLastControlPoint;
        const double height = ImageHeightMm(radius);
        const double magnification = (DistortionValueAt(lens, radius) - 16384) * 0.8 / 16383 + 1;
        points[k] = static_cast<int64_t>(-256 * (magnification * height - height) / kNominalPitchMm);
    }
    return points;
}

int64_t Limit(int64_t value) {
    return std::clamp<int64_t>(value, -262144, 262143);
}

// value / 2^bits, halves away from zero.
int64_t ShiftRounding(int64_t value, int bits) {
    return (value + (int64_t{1} << (bits - 1)) - (value < 0 ? 1 : 0)) >> bits;
}

// A control point between the midpoints to its neighbours.
struct Neighbourhood {
    int64_t before, at, after;
};

Neighbourhood NeighbourhoodOf(const ControlPoints& c, int k) {
    if (k < kLastControlPoint) {
        const int64_t previous = k == 0 ? Limit(2 * c[0] - c[1]) : c[k - 1];
        return {ShiftRounding(previous + c[k], 1), c[k], ShiftRounding(c[k] + c[k + 1], 1)};
    }
    const int64_t last = c[kLastControlPoint];
    const int64_t previous = c[kLastControlPoint - 1];
    const int64_t rise = (last - previous) * (k - kLastControlPoint);
    const int64_t before = ((previous + last) >> 1) + rise;
    return {Limit(before), Limit(last + rise), Limit(2 * (last + rise) - before)};
}

int64_t EvalDistortionSpline(const ControlPoints& points, int32_t x) {
    const auto [a, b, c] = NeighbourhoodOf(points, std::min((x + 256) >> 9, 2 * kLastControlPoint));
    const int64_t t = (x + 256) % 512 - 256;
    const int64_t bend = ShiftRounding(t * (a - 2 * b + c), 9);
    return Limit(ShiftRounding(a + 2 * b + c, 2) + ShiftRounding((bend + c - a) * t, 9));
}

}  // namespace

void BuildDistortionRadiusTable(tagLensCorrectionInfo& lens) {
    const uint32_t lastRadius = lens.distortionRadius[lens.distortionCount - 1];
    if (lastRadius >= kRadiusTableSize) return;
    const ControlPoints points = MakeControlPoints(lens, lastRadius);
    for (uint32_t radius = 1; radius < kRadiusTableSize; ++radius) {
        const auto x = static_cast<int32_t>(static_cast<double>(radius) / lastRadius * kLastSplinePosition);
        const double shiftMm = static_cast<double>(EvalDistortionSpline(points, x)) / 256 * -kNominalPitchMm;
        const double height = ImageHeightMm(radius);
        lens.radiusTable[radius] = static_cast<float>((shiftMm + height) / height - 1);
    }
}

}  // namespace pav
