/*
 * Turns a test frame into planes of corrected samples, then moves red and blue to undo color
 * fringes and resamples the result to undo lens distortion. Each public function only returns a
 * field: its formula runs when a sample is first read and pulls what it needs from the field it
 * was given, so reading one distorted triple can start the chain back to the raw sample. The
 * formulas share the earlier fields but hold the frame or block by reference, so these must
 * outlive every field made from them.
 */
#include <algorithm>
#include <cmath>

#include "develop_cpu/common/builtin_tables.h"
#include "develop_cpu/common/shading_gain.h"
#include "develop_cpu/hq/reference_chain.h"

namespace pav::test {
namespace {

// Mirrors a position about the first and last samples without repeating them: in 0 to 10, -1
// becomes 1 and 10 becomes 8. A mirrored position keeps its parity, so it lands on a site of the
// same color. The range needs at least two samples, or the loop would swap sides for ever.
int Reflect(int position, int first, int end) {
    while (position < first || position >= end) {
        position = 2 * (position < first ? first : end - 1) - position;
    }
    return position;
}

// Brings one code to a linear value on a pedestal of 512. The two greens share the mean of their
// black levels and gains, so they are treated alike.
int Corrected(const PavFrameRecord& frame, int p, int x, int y) {
    const PavDevelopBlock& block = frame.block;
    const size_t site = SiteOf(block, x, y);
    const bool green = site == kG1 || site == kG2;
    const int b = green ? (block.blackLevel[kG1] + block.blackLevel[kG2]) / 2 : block.blackLevel[site];
    const int g = green ? (block.wbGain[kG1] + block.wbGain[kG2]) / 2 : block.wbGain[site];
    const int g0 = (block.shotGain[kG1] + block.shotGain[kG2]) / 2;
    if (block.metadataMode != kMetadataFull) return (block.inputCurve[p] - 512) * g / g0 + 512;

    float v = 0;
    ShadingGain(block.lensInfo, frame.frameWidth, frame.frameHeight, 1).FillRow(y, x, {&v, 1});
    const int random = DitherTable()[((y + 1) * x + p) % 4096];
    if (!block.wbPacket2Used || block.bitsPerSample != 14) {
        // The code is raised to 14 bits before the black level goes, so a 10-bit 100 counts as
        // 1600. The cast cuts the fraction before the gains are applied, and moving it would
        // change the lowest bits.
        const int light = static_cast<int>(((p << (14 - block.bitsPerSample)) - b + random % 7 - 3) * v);
        return (block.wbPacket2Used ? static_cast<int>(light * block.drScale * g / g0) : light * g / g0) +
               512;
    }
    const int d = block.wbPacketOffset == 1 ? random % 3 - 1 : block.wbPacketOffset == 2 ? random % 7 - 3 : 0;
    int a = static_cast<int>(static_cast<float>(p - b) * g0 / block.wbLevel[green ? kG1 : site] + 0.5F) + d;
    a = static_cast<int>(a * v);
    return static_cast<int>(green ? a * block.drScale + 512
                                  : a * block.drScale * block.wbGainBase[site] / g0 + 512);
}

// Splits a position into an index and a fraction such that index + 1 is still inside. With size
// 10, 8.25 gives 8 and 0.25, while 9.3 gives 8 and 1.0, which is the last sample; negative
// positions give the first.
std::pair<int, float> Locate(float position, int size) {
    if (position < 0) return {0, 0};
    const int whole = static_cast<int>(position);
    return whole > size - 2 ? std::pair(size - 2, 1.0F) : std::pair(whole, position - whole);
}

template <class Sample>
int Between(const Sample& p, float fx, float fy) {
    return static_cast<int>(p(0, 0) + (p(1, 0) - p(0, 0)) * fx + (p(0, 1) - p(0, 0)) * fy +
                            (p(1, 1) - p(1, 0) - p(0, 1) + p(0, 0)) * fx * fy);
}

// Interpolates from p(0) to p(1) with the help of p(-2) to p(3). The correction is scaled by (1 -
// w) * w, so it vanishes at fractions 0 and 1 and the samples themselves come back unchanged.
template <class Sample>
float SixTaps(const Sample& p, float fraction) {
    const float w = 1 - fraction;
    const float l = p(0) + (p(1) - p(0)) * w;
    return ((l - (p(-1) + p(2)) + (p(-2) + (p(3) - p(-2)) * w)) * 0.125F +
            (l - (p(-1) + (p(2) - p(-1)) * w)) * 0.625F) *
               ((1 - w) * w) +
           (p(0) - p(1)) * w + p(1);
}

Triples SplitColors(const Samples& b, const PavDevelopBlock& block) {
    return Triples([b, &block](int x, int y) -> Triple {
        const int across = (b(x - 1, y) + b(x + 1, y)) >> 1;
        const int down = (b(x, y - 1) + b(x, y + 1)) >> 1;
        const int diagonal = (b(x - 1, y - 1) + b(x + 1, y - 1) + b(x - 1, y + 1) + b(x + 1, y + 1)) >> 2;
        switch (SiteOf(block, x, y)) {
        case kG1: return {across, (diagonal + b(x, y)) >> 1, down};
        case kG2: return {down, (diagonal + b(x, y)) >> 1, across};
        case kR: return {b(x, y), (across + down) >> 1, diagonal};
        default: return {diagonal, (across + down) >> 1, b(x, y)};
        }
    });
}

// Interpolates linearly between nodes, where node 0 is an implied shift of 0 at radius 0 and node
// j is table entry j - 1. The search stops at chromaticCount - 1, so a larger radius extends the
// last segment.
float ShiftAt(const tagLensCorrectionInfo& lens, bool red, float u) {
    const auto radius = [&](uint32_t j) { return j == 0 ? 0.0F : lens.chromaticRadius[j - 1]; };
    const auto value = [&](uint32_t j) {
        return j == 0 ? 0 : (red ? lens.chromaticRed : lens.chromaticBlue)[j - 1];
    };
    uint32_t k = 1;
    while (k < lens.chromaticCount - 1 && radius(k) <= u) ++k;
    const float t = (u - radius(k - 1)) / (radius(k) - radius(k - 1));
    return ((1 - t) * value(k - 1) + t * value(k)) * lens.chromaticScale;
}

}  // namespace

Samples ReferenceMosaic(const TestFrame& frame, const Area& window) {
    return Samples([&frame, window](int x, int y) {
        const PavFrameRecord& record = frame.record;
        x = Reflect(x, window.left, window.right);
        y = Reflect(y, window.top, window.bottom);
        const int p =
            std::min<int>(frame.samples[y * record.frameWidth + x], (1 << record.block.bitsPerSample) - 1);
        // Other frames keep their plain codes here; only raw gamma at the high quality setting is
        // linearised.
        const bool corrected = record.block.gammaType == kPavGamma_Raw &&
                               record.resParam.debayerSetting == kPavDebayer_HighQuality;
        return corrected ? std::clamp(Corrected(record, p, x, y), 0, 16383) : p;
    });
}

Samples ReferenceFringeCorrection(const Samples& bayer, const PavDevelopBlock& block, const Area& window) {
    return Samples([bayer, split = SplitColors(bayer, block), &block, window](int x, int y) {
        const size_t site = SiteOf(block, x, y);
        if (site == kG1 || site == kG2) return bayer(x, y);
        const tagLensCorrectionInfo& lens = block.lensInfo;
        const float dx = x - window.left - window.Width() / 2.0F;
        const float dy = y - window.top - window.Height() / 2.0F;
        const float r = std::sqrt(dx * dx + dy * dy);
        const float s = ShiftAt(lens, site == kR, r * lens.pixelPitch / 21.635F * 4095);
        // The shift becomes samples and then a factor on the distance from the centre: 2 samples
        // at r = 100 give 1.02, so dx = 50 reads at 51. At the centre itself the division has to
        // be avoided.
        const float m = r == 0 ? 1 : (s / lens.pixelPitch + r) / r;
        const auto column = Locate(m * dx + window.Width() / 2.0F, window.Width());
        const auto row = Locate(m * dy + window.Height() / 2.0F, window.Height());
        const auto read = [&](int left, int top, size_t color) {
            return Between([&](int i, int j) { return split(left + i, top + j)[color]; }, column.second,
                           row.second);
        };
        const int moved = read(std::clamp(column.first + window.left, x - 6, x + 6),
                               std::clamp(row.first + window.top, y - 6, y + 6), site == kR ? 0 : 2);
        // Green is interpolated with the same fractions twice, forwards and then backwards, so it
        // is softened but not moved: at 0.25, 0.75 * 0.25 - 0.25 * 0.75 = 0. What green loses by
        // this is added to the moved color as detail.
        const int blurred =
            Between([&](int i, int j) { return read(x - i, y - j, 1); }, column.second, row.second);
        return std::clamp(moved + split(x, y)[1] - blurred, 0, 32767);
    });
}

Triples ReferenceDistortion(const Triples& rgb, const PavDevelopBlock& block, const Area& window,
                            const Area& plane) {
    return Triples([rgb, &lens = block.lensInfo, window, plane](int x, int y) {
        const float dx = x - window.left - window.Width() / 2.0F;
        const float dy = y - window.top - window.Height() / 2.0F;
        auto at = Locate(std::sqrt(dx * dx + dy * dy) * lens.pixelPitch / 21.635F * 4095, 14000);
        if (at.first < 1) at.second = 0;
        const float* table = &lens.radiusTable[at.first];
        const float factor = ((1 - at.second) * table[0] + at.second * table[1]) * lens.distortionScale + 1;
        const auto column =
            Locate(factor * dx + window.Width() / 2.0F - (plane.left - window.left), plane.Width());
        const auto row =
            Locate(factor * dy + window.Height() / 2.0F - (plane.top - window.top), plane.Height());
        // Six taps reach two samples back and three ahead, so a plane of width 20 allows first
        // columns 2 to 16. Nearer the edge the four-sample blend takes over.
        const bool inside = column.first >= 2 && column.first <= plane.Width() - 4 && row.first >= 2 &&
                            row.first <= plane.Height() - 4;
        Triple result;
        for (size_t k = 0; k < 3; ++k) {
            const auto p = [&](int i, int j) -> float {
                return rgb(plane.left + column.first + i, plane.top + row.first + j)[k];
            };
            const auto along = [&](int j) { return SixTaps([&](int i) { return p(i, j); }, column.second); };
            const int value =
                inside ? static_cast<int>(SixTaps(along, row.second)) : Between(p, column.second, row.second);
            result[k] = std::clamp(value, 0, 65535);
        }
        return result;
    });
}

}  // namespace pav::test
