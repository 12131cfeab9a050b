#include "develop_cpu/common/distortion.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "core/vectorize.h"
#include "develop_cpu/common/saturate.h"

namespace pav {
namespace {

constexpr int kChunk = 256;
constexpr int kBlock = 16;
constexpr int kLastRadiusIndex = kRadiusTableSize - 3;

// The six-by-six kernel reads this far before and after the sample that it starts from.
constexpr int kReachBefore = 2;
constexpr int kReachAfter = 3;

// Where the samples of one chunk come from. The tail lets a block run past the chunk's end.
struct Sources {
    std::array<int32_t, kChunk> column;
    std::array<int32_t, kChunk> row;
    std::array<float, kChunk + kBlock> fx;
    std::array<float, kChunk + kBlock> fy;
};

void LocateSources(const tagLensCorrectionInfo& lens, DistortionGeometry geometry, int width, int height,
                   int y, int firstCol, int count, Sources* __restrict sources) {
    const auto scale = static_cast<float>(geometry.scale);
    const auto originX = static_cast<float>(geometry.originX);
    const auto originY = static_cast<float>(geometry.originY);
    const float dy = (static_cast<float>(y) + originY) * scale - geometry.centreY;
    const float pixelPitch = lens.pixelPitch;
    const float strength = lens.distortionScale;
    const float* table = lens.radiusTable.data();
    const bool keep = geometry.keepFractionPastEnd;
    for (int i = 0; i < count; ++i) {
        const float dx = (static_cast<float>(firstCol + i) + originX) * scale - geometry.centreX;
        const float radius = std::sqrt(dx * dx + dy * dy) * pixelPitch / kImageHeightMm * kImageHeightUnits;
        const SplitPosition at = SplitWithin(radius, kLastRadiusIndex, keep);
        const float t = at.whole < 1 ? 0.0F : at.fraction;
        const float factor = ((1 - t) * table[at.whole] + t * table[at.whole + 1]) * strength + 1;
        const SplitPosition column =
            SplitWithin((factor * dx + geometry.centreX) / scale - originX, width - 2, keep);
        const SplitPosition row =
            SplitWithin((factor * dy + geometry.centreY) / scale - originY, height - 2, keep);
        sources->column[i] = column.whole;
        sources->fx[i] = column.fraction;
        sources->row[i] = row.whole;
        sources->fy[i] = row.fraction;
    }
}

// Between c (w = 1) and d (w = 0): a straight line, bent by the curvature of the outer samples.
float SixTaps(float a, float b, float c, float d, float e, float h, float w) {
    const float line = c + (d - c) * w;
    const float bend = (line - (b + e) + (a + (h - a) * w)) * 0.125F + (line - (b + (e - b) * w)) * 0.625F;
    return bend * ((1 - w) * w) + (c - d) * w + d;
}

float SixTapsAlong(const uint16_t* p, float w) {
    return SixTaps(p[-2], p[-1], p[0], p[1], p[2], p[3], w);
}

uint16_t SixBySix(const uint16_t* p, ptrdiff_t stride, float fx, float fy) {
    const float w = 1 - fx;
    const float value = SixTaps(SixTapsAlong(p - 2 * stride, w), SixTapsAlong(p - stride, w),
                                SixTapsAlong(p, w), SixTapsAlong(p + stride, w),
                                SixTapsAlong(p + 2 * stride, w), SixTapsAlong(p + 3 * stride, w), 1 - fy);
    return static_cast<uint16_t>(TruncateWithin(value, 0, UINT16_MAX));
}

uint16_t TwoByTwo(const uint16_t* p, ptrdiff_t stride, float fx, float fy) {
    const float value = Bilinear(p[0], p[1], p[stride], p[stride + 1], fx, fy);
    return static_cast<uint16_t>(TruncateWithin(value, 0, UINT16_MAX));
}

template <auto Kernel, int kCount>
void Resample(const uint16_t* p, ptrdiff_t stride, const float* fx, const float* fy,
              uint16_t* __restrict out) {
    for (int i = 0; i < kCount; ++i) out[i] = Kernel(p + i, stride, fx[i], fy[i]);
}

// How many samples from `first` on come from consecutive columns of one row.
int RunLength(const Sources& sources, int first, int limit) {
    int length = 1;
    while (length < limit && sources.row[first + length] == sources.row[first] &&
           sources.column[first + length] == sources.column[first] + length) {
        ++length;
    }
    return length;
}

// A lens shifts neighbours by nearly the same amount, so their sources mostly lie side by side and load as
// vectors. A whole block is computed on that assumption; the next starts where it stopped holding.
void ResampleChunk(const Sources& sources, int count, std::span<const ConstPlane> planes, bool sharp,
                   std::span<uint16_t* const> rows, int offset) {
    const int width = planes[0].width;
    const int height = planes[0].height;
    for (int i = 0; i < count;) {
        const int column = sources.column[i];
        const int row = sources.row[i];
        const bool sharpRow = sharp && row >= kReachBefore && row + kReachAfter < height;
        const bool sixTaps = sharpRow && column >= kReachBefore && column + kReachAfter < width;
        const bool block = sixTaps == sharpRow && column + kBlock + kReachAfter <= width;
        const int length = block ? RunLength(sources, i, std::min(kBlock, count - i)) : 1;
        for (size_t k = 0; k < planes.size(); ++k) {
            const uint16_t* p = planes[k].Row(row) + column;
            const ptrdiff_t stride = planes[k].stride;
            const float* fx = &sources.fx[i];
            const float* fy = &sources.fy[i];
            uint16_t* out = rows[k] + offset + i;
            if (!block) {
                *out = sixTaps ? SixBySix(p, stride, *fx, *fy) : TwoByTwo(p, stride, *fx, *fy);
                continue;
            }
            std::array<uint16_t, kBlock> values;
            sixTaps ? Resample<SixBySix, kBlock>(p, stride, fx, fy, values.data())
                    : Resample<TwoByTwo, kBlock>(p, stride, fx, fy, values.data());
            std::copy_n(values.begin(), length, out);
        }
        i += length;
    }
}

}  // namespace

void RemapDistortedRow(const tagLensCorrectionInfo& lens, const DistortionGeometry& geometry,
                       std::span<const ConstPlane> sources, int y, int firstCol, int count,
                       std::span<uint16_t* const> out) {
    Sources located{};
    for (int done = 0; done < count; done += kChunk) {
        const int length = std::min(kChunk, count - done);
        Vectorized<LocateSources>(lens, geometry, sources[0].width, sources[0].height, y, firstCol + done,
                                  length, &located);
        Vectorized<ResampleChunk>(located, length, sources, geometry.scale == 1, out, done);
    }
}

}  // namespace pav
