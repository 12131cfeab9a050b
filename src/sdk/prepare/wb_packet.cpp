#include <algorithm>
#include <cmath>
#include <span>

#include "sdk/prepare/camera_model.h"
#include "sdk/prepare/wb_locus.h"

// Everything here is in single precision. A degenerate packet turns into infinities or values that are no
// numbers, which travel to the end and are caught there, before anything becomes an integer.

namespace pav {
namespace {

using Chromaticities = std::array<Chromaticity, 9>;

// clang-format off
constexpr Chromaticities kUsualReference = {{
    { 123, -390}, { 218, -525}, { 206, -662},
    { -97, -418}, { -66, -540}, { -48, -666},
    {-200, -393}, {-190, -505}, {-185, -620}}};

constexpr Chromaticities kBT2020Reference = {{
    { 152, -443}, { 244, -580}, { 236, -726},
    { -74, -477}, { -46, -608}, { -32, -743},
    {-174, -448}, {-173, -578}, {-171, -699}}};
// clang-format on

// How far the cold point lies beyond daylight, in distances from the warm point to daylight.
constexpr float kColdExtension = 0.43846154F;

struct Vector {
    float x, y;

    Vector operator+(Vector other) const { return {x + other.x, y + other.y}; }
    Vector operator-(Vector other) const { return {x - other.x, y - other.y}; }
    Vector operator*(float factor) const { return {x * factor, y * factor}; }
};

struct Line {
    float slope, intercept;
};

Line LineThrough(Vector point, float slope) {
    return {slope, point.y - slope * point.x};
}

Line LineThrough(Vector point, Vector other) {
    return LineThrough(point, (other.y - point.y) / (other.x - point.x));
}

// Where the line through `from` and `towards` meets `line`. The two warm points of a sound camera may well
// have the same red gain, and then no slope.
Vector Meeting(Line line, Vector from, Vector towards) {
    if (from.x == towards.x && from.y != towards.y) return {from.x, line.slope * from.x + line.intercept};
    const Line through = LineThrough(from, towards);
    const float x = (line.intercept - through.intercept) / (through.slope - line.slope);
    return {x, through.slope * x + through.intercept};
}

Chromaticity ChromaticityOfGains(float gainR, float gainB) {
    const float red = kCoarseUnity * 1024 / gainR;
    const float blue = kCoarseUnity * 1024 / gainB;
    const float sum = (red + blue + 2048) / 2;
    return {std::trunc((red - blue) * 1024 / sum + 0.5F),
            std::trunc((red + blue - 2048) * 1024 / sum + 0.5F)};
}

Vector MeasuredPoint(const WhiteBalancePoints& measured, size_t index) {
    const auto q = std::span(measured).subspan(4 * index, 4);
    const float sum = static_cast<float>(q[0] + q[1] + q[2] + q[3]) / 2;
    const auto share = [sum](int difference) {
        return std::round(static_cast<float>(difference) * 1024 / sum);
    };
    return {share(q[0] + q[1] - q[2] - q[3]), share(q[0] + q[3] - q[1] - q[2])};
}

// Takes the triangle of the first three measured points onto that of the last three.
class SensorMap {
public:
    explicit SensorMap(const WhiteBalancePoints& measured)
        : from_(MeasuredPoint(measured, 1)), to_(MeasuredPoint(measured, 4)) {
        const Vector u = MeasuredPoint(measured, 0) - from_;
        const Vector v = MeasuredPoint(measured, 2) - from_;
        const Vector mappedU = MeasuredPoint(measured, 3) - to_;
        const Vector mappedV = MeasuredPoint(measured, 5) - to_;
        const float determinant = u.x * v.y - v.x * u.y;
        const auto divided = [=](Vector w) { return Vector{w.x / determinant, w.y / determinant}; };
        perX_ = divided(mappedU * v.y - mappedV * u.y);
        perY_ = divided(mappedV * u.x - mappedU * v.x);
    }

    Chromaticity operator()(Chromaticity color) const {
        const Vector mapped = to_ + (perX_ * (color.a - from_.x) + perY_ * (color.b - from_.y));
        return {std::trunc(mapped.x + 0.5F), std::trunc(mapped.y + 0.5F)};
    }

private:
    Vector from_, to_;
    Vector perX_{}, perY_{};
};

// The logarithms of the gains that make this colour grey.
Vector LogGainsOf(Chromaticity color) {
    const auto logGain = [&](float side) {
        const float gain =
            std::round(kCoarseUnity * (2048 - color.b) / (color.b + side * 2 * color.a + 2048));
        return std::trunc(1024 * std::log2(gain / 8));
    };
    return {logGain(1), logGain(-1)};
}

// Moves the points onto three parallel lines of equal tint.
std::array<Vector, 9> Straighten(const std::array<Vector, 9>& p) {
    const Vector tint = p[4] - p[3];
    const float slope = LineThrough(p[1], p[4]).slope;
    const Line negative = LineThrough(p[1] - tint, slope);
    const Line positive = LineThrough(p[1] + tint, slope);
    const Vector cold = p[4] + (p[4] - p[1]) * kColdExtension;
    // clang-format off
    return {Meeting(negative, p[1], p[0]), p[1], Meeting(positive, p[1], p[2]),
            p[3],                          p[4], p[4] + tint,
            Meeting(negative, cold, p[6]), cold, Meeting(positive, cold, p[8])};
    // clang-format on
}

bool IsCoordinate(float value) {
    return value >= 0 && value <= UINT16_MAX;
}

}  // namespace

PacketCalibration CalibrationOf(const WhiteBalancePacket& packet, uint32_t modelCode) {
    return {packet.measuredPoints, modelCode == kModelMovieBT2020 ? kBT2020Reference : kUsualReference};
}

PacketCalibration CalibrationOf(const WhiteBalancePacket2& packet) {
    PacketCalibration calibration = {.measured = packet.measuredPoints};
    std::ranges::transform(packet.referenceGainsR, packet.referenceGainsB, calibration.reference.begin(),
                           ChromaticityOfGains);
    return calibration;
}

std::optional<LocusPoints> EstimateShotWhiteBalance(const PacketCalibration& calibration) {
    const SensorMap toCamera(calibration.measured);
    std::array<Vector, 9> gains;
    std::ranges::transform(calibration.reference, gains.begin(),
                           [&](Chromaticity color) { return LogGainsOf(toCamera(color)); });
    gains = Straighten(gains);

    LocusPoints points;
    for (size_t i = 0; i < points.size(); ++i) {
        if (!IsCoordinate(gains[i].x) || !IsCoordinate(gains[i].y)) return std::nullopt;
        points[i] = {static_cast<int32_t>(gains[i].x), static_cast<int32_t>(gains[i].y)};
    }
    return points;
}

}  // namespace pav
