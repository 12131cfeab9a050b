#include "develop_cpu/common/shading_gain.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#include "core/vectorize.h"
#include "develop_cpu/common/saturate.h"

namespace pav {
namespace {

constexpr float kTableUnity = 512.0F;
constexpr float kLastTableStep = 254.0F;
constexpr float kNoFallOff = 8191.0F;

// A gain that is not a number, from a control value and a strength of 0, becomes the largest.
float LimitGain(float gain) {
    return -Clamp(-gain, -kMaxShadingGain, kMaxShadingGain);
}

void RadiusRow(float* radii, int firstX, float centreX, float dy, float decodeFactor, int count) {
    for (int i = 0; i < count; ++i) {
        const float dx = static_cast<float>(firstX + i) - centreX;
        radii[i] = std::sqrt(dx * dx + dy * dy) * decodeFactor;
    }
}

// The table is indexed by the square of the radius. Fetching each pair of entries in one load, in a loop of
// its own, lets the loops before and after it vectorise.
void ShadingTableRow(const tagLensCorrectionInfo& lens, float scale, float* __restrict values, int count) {
    constexpr int kBatch = 256;
    std::array<int32_t, kBatch> index;
    std::array<std::array<uint32_t, 2>, kBatch> entries;
    for (; count > 0; count -= kBatch, values += kBatch) {
        const int batch = std::min(count, kBatch);
        for (int x = 0; x < batch; ++x) {
            const float position = Clamp(values[x] * values[x] * scale, 0.0F, kLastTableStep);
            index[x] = static_cast<int32_t>(position);
            values[x] = position - static_cast<float>(index[x]);
        }
        for (int x = 0; x < batch; ++x) {
            std::memcpy(&entries[x], &lens.shadingTable[index[x]], sizeof(entries[x]));
        }
        for (int x = 0; x < batch; ++x) {
            const auto below = static_cast<float>(entries[x][0]);
            const auto above = static_cast<float>(entries[x][1]);
            values[x] = LimitGain((below * (1.0F - values[x]) + above * values[x]) / kTableUnity);
        }
    }
}

// The first control point beyond `height`, or `points`.
int PointBeyond(const tagLensCorrectionInfo& lens, int points, float height) {
    int k = 0;
    while (k < points && !(static_cast<float>(lens.peripheralRadius[k]) > height)) ++k;
    return k;
}

void ImageHeightRow(float* values, float pixelPitch, int count) {
    for (int x = 0; x < count; ++x) values[x] = values[x] * pixelPitch / kImageHeightMm * kImageHeightUnits;
}

// The fall-off between control points k - 1 and k, or at the nearer end of the curve.
void SegmentRow(const tagLensCorrectionInfo& lens, int points, int k, float* __restrict values, int count) {
    if (k == 0 || k == points) {
        std::fill_n(values, count, static_cast<float>(lens.peripheralValue[k == 0 ? 0 : k - 1]));
        return;
    }
    const auto start = static_cast<float>(lens.peripheralRadius[k - 1]);
    const float length = static_cast<float>(lens.peripheralRadius[k]) - start;
    const auto inner = static_cast<float>(lens.peripheralValue[k - 1]);
    const auto outer = static_cast<float>(lens.peripheralValue[k]);
    for (int x = 0; x < count; ++x) {
        const float t = (values[x] - start) / length;
        values[x] = inner * (1.0F - t) + outer * t;
    }
}

void FallOffGainRow(float* values, float strength, int count) {
    for (int x = 0; x < count; ++x) {
        values[x] = LimitGain(strength / (values[x] / kNoFallOff) + (1.0F - strength));
    }
}

// Along a run that keeps to one side of the axis the height is monotonic, so each segment of the curve is
// one stretch of samples, whose end a bisection finds.
void ControlPointRun(const tagLensCorrectionInfo& lens, int points, std::span<float> heights) {
    for (auto first = heights.begin(); first != heights.end();) {
        const int k = PointBeyond(lens, points, *first);
        const auto end = std::partition_point(
            first + 1, heights.end(), [&](float height) { return PointBeyond(lens, points, height) == k; });
        Vectorized<SegmentRow>(lens, points, k, &*first, static_cast<int>(end - first));
        first = end;
    }
}

}  // namespace

float ShadingTableScale(const tagLensCorrectionInfo& lens) {
    constexpr uint32_t kLargestUsefulShift = 100;
    const int shift = static_cast<int>(std::min(lens.shadingParam[1], kLargestUsefulShift)) + 4;
    return std::ldexp(lens.shadingParam[0] == 1 ? 0.75F : 1.0F, -shift);
}

ShadingGain::ShadingGain(const tagLensCorrectionInfo& lens, int width, int height, uint32_t decodeFactor)
    : lens_(lens),
      centreX_(static_cast<float>(width) / 2),
      centreY_(static_cast<float>(height) / 2),
      decodeFactor_(static_cast<float>(decodeFactor)) {}

int ShadingGain::ControlPoints() const {
    return static_cast<int>(std::min<uint32_t>(lens_.peripheralCount, kLensPoints));
}

bool ShadingGain::IsUnity() const {
    return lens_.peripheralOn != kPeripheralByShadingTable &&
           (lens_.peripheralOn != kPeripheralByControlPoints || ControlPoints() == 0);
}

void ShadingGain::FillRow(int y, int x, std::span<float> gains) const {
    const int count = static_cast<int>(gains.size());
    const int points = ControlPoints();
    const bool byTable = lens_.peripheralOn == kPeripheralByShadingTable;
    if (IsUnity()) {
        std::fill(gains.begin(), gains.end(), 1.0F);
        return;
    }
    Vectorized<RadiusRow>(gains.data(), x, centreX_, static_cast<float>(y) - centreY_, decodeFactor_, count);
    if (byTable) {
        Vectorized<ShadingTableRow>(lens_, ShadingTableScale(lens_), gains.data(), count);
        return;
    }
    Vectorized<ImageHeightRow>(gains.data(), lens_.pixelPitch, count);
    const int leftOfAxis = std::clamp(static_cast<int>(std::ceil(centreX_)) - x, 0, count);
    ControlPointRun(lens_, points, gains.first(leftOfAxis));
    ControlPointRun(lens_, points, gains.subspan(leftOfAxis));
    Vectorized<FallOffGainRow>(gains.data(), lens_.peripheralGain, count);
}

}  // namespace pav
