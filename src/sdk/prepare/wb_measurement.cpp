/*
 * Measures white-balance gains from a small patch of the raw frame around a chosen point. The
 * patch is placed in the decoded frame, its samples are averaged by colour, and the means are made
 * linear, freed of black and divided by the reference gains before GainsFromLevels balances them
 * against green. A missing CPU buffer, a frame smaller than the patch or a failed unpacking gives
 * no result.
 */
#include <algorithm>
#include <cstring>
#include <span>

#include "core/raw_packing.h"
#include "develop_cpu/common/signal_range.h"
#include "sdk/prepare/image_size.h"
#include "sdk/prepare/white_balance.h"

namespace pav {
namespace {

constexpr int32_t kPatchSide = 20;
constexpr int64_t kSamplesPerColor = kPatchSide * kPatchSide / 4;

using Levels = std::array<int64_t, 4>;
using PatchRow = std::array<uint16_t, kPatchSide>;

// One direction of the decoded frame.
struct Axis {
    int32_t strip, margin, length;
    int32_t padding;  // The end of `length` that holds no samples.
};

// The patch's first column or row: even, around `point` where the image allows, and inside the frame.
std::optional<int32_t> PatchStart(int32_t point, Axis axis) {
    constexpr int32_t kHalf = kPatchSide / 2;
    const int32_t last = axis.length - axis.padding - kPatchSide;
    if (last < 0) return std::nullopt;
    // The point counts from the image's corner, so strip and margin are added only afterwards.
    // With a strip of 140, a margin of 8 and point 1001 in a long row, the patch starts at 148 +
    // 990 = 1138.
    const int32_t centre =
        std::min(std::max(point, kHalf), axis.length - 2 * axis.margin - axis.strip - kHalf);
    // An even start keeps the patch aligned with the colour pattern, which PatchMeans reads from
    // the parity within the patch.
    return std::clamp(EvenAbove(axis.strip + axis.margin) + EvenBelow(centre - kHalf), 0, EvenBelow(last));
}

bool ReadPatchRow(const PavFrameRecord& frame, uint64_t firstSample, PatchRow& row) {
    const auto data =
        std::span(static_cast<const uint8_t*>(frame.inData), frame.inDataSize).subspan(frame.dataOffset);
    if (frame.resParam.inDataType == kPavDataType_TEV) {
        return UnpackRawSamples(data, frame.block.bitsPerSample, firstSample, row) == kPavError_None;
    }
    std::memcpy(row.data(), &data[firstSample * sizeof(uint16_t)], sizeof(row));
    return true;
}

std::optional<Levels> PatchMeans(const PavFrameRecord& frame) {
    const PavDevelopBlock& block = frame.block;
    const auto factor = static_cast<int32_t>(DecodeFactor(frame.resParam));
    // Sizes are stated for the full frame, while the buffer holds the frame as decoded, smaller by
    // this factor.
    const auto reduced = [factor](uint32_t pixels) { return static_cast<int32_t>(pixels) / factor; };
    const int32_t width = reduced(frame.frameWidth);
    const auto left = PatchStart(
        frame.devParam.wbPointX / factor,
        {reduced(block.periphWidth), reduced(block.marginLeft), width, reduced(block.skipColumns)});
    const auto top =
        PatchStart(frame.devParam.wbPointY / factor / (block.halfHeight ? 2 : 1),
                   {reduced(block.periphHeight), reduced(block.marginTop), reduced(frame.frameHeight), 0});
    if (!left || !top) return std::nullopt;

    Levels sums{};
    PatchRow row;
    for (uint32_t y = 0; y < kPatchSide; ++y) {
        if (!ReadPatchRow(frame, (uint64_t{y} + *top) * width + *left, row)) return std::nullopt;
        // The pattern is the place of red in a cell, so the difference from it is the colour.
        for (uint32_t x = 0; x < kPatchSide; ++x) sums[(y % 2 * 2 + x % 2) ^ block.cfaPattern] += row[x];
    }
    for (int64_t& sum : sums) sum /= kSamplesPerColor;
    return sums;
}

// On the 14-bit scale, above black.
int64_t LinearLevel(int64_t mean, const PavDevelopBlock& block) {
    // Plain 16-bit words can exceed the stated depth; the limit also bounds the index into the
    // curve. Without a curve the depth must be at most 14 bits: a 12-bit code of 1000 becomes
    // 4000.
    const int64_t code = std::min<int64_t>(mean, (1 << block.bitsPerSample) - 1);
    if (!block.inputCurve) return (code << (14 - block.bitsPerSample)) - block.blackLevel[kG1];
    return block.inputCurve[code] - LinearBlack(block);
}

}  // namespace

std::optional<Gains> MeasureWBGainsFromPatch(const PavFrameRecord& frame, const Gains& reference) {
    if (frame.inData == nullptr || frame.resParam.inBufferType != kPavBufferType_CPU) return std::nullopt;
    auto levels = PatchMeans(frame);
    if (!levels) return std::nullopt;
    for (size_t c = 0; c < levels->size(); ++c) {
        int64_t& level = (*levels)[c];
        // A patch darker than black counts as 0, which GainsFromLevels handles.
        level = std::max<int64_t>(LinearLevel(level, frame.block), 0);
        if (reference[c] != 0) level = level * kUnityGain / reference[c];
    }
    // Both greens get the average, and so the same gain.
    const int64_t green = ((*levels)[kG1] + (*levels)[kG2]) / 2;
    return GainsFromLevels({(*levels)[kR], green, green, (*levels)[kB]});
}

Gains GainsFromLevels(const Levels& levels) {
    const int64_t greens = levels[kG1] + levels[kG2];
    Gains gains;
    std::ranges::transform(levels, gains.begin(), [greens](int64_t level) {
        // The mean green squared over the level, rounded; dividing by the mean green below leaves
        // green over level. Red 500 against greens of 1000 gives 2000, then twice kUnityGain. A
        // level of 0 takes a fixed value, to avoid dividing by zero.
        const int64_t opposite = level == 0 ? kUnityGain : (greens * greens + 2 * level) / (4 * level);
        const int64_t scaled = opposite * 2 * kUnityGain;
        return std::min<int64_t>(greens == 0 ? scaled : (scaled + greens / 2) / greens, kMaxGain);
    });
    return gains;
}

}  // namespace pav
