/*
 * Checks the host resize against a slow reference written out line by line. ResizedLine resizes
 * one line of one colour, doubling it first when it shrinks much; ResizedAndTransposed does so for
 * a whole picture and swaps rows and columns, so that two calls give the full resize the right way
 * round. The results must match exactly, at each instruction-set level and for any of the tested
 * numbers of workers. Further tests cover the choice of the cubic, an empty picture, and resizing
 * followed by packing.
 */
#include "develop_cpu/host/host_resize.h"

#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "develop_cpu/host/host_finishing.h"
#include "develop_cpu/host/host_frames.h"

namespace pav::test {
namespace {

using Image = std::vector<uint16_t>;
using Line = std::vector<float>;

// No two taps are alike, so that a tap in the wrong place shows.
constexpr ResizeFilter kAcross = {7000, 6100, 4300, 2400, 700, -310, -420, -190, 60,
                                  170,  90,   30,   -45,  -20, 11,   12,   -4};
// The centre plus twice the other even taps makes 16384, here 9000 + 2 x 3692, and so does twice
// the odd taps, 2 x 8192. The same holds for kAcross. Doubled divides by 16384, so a flat line
// keeps its level.
constexpr ResizeFilter kDown = {9000, 7300, 3900, 1200, -300, -410, 130, 150, -50,
                                -70,  21,   31,   -14,  -13,  8,    4,   -3};

PavFrameRecord ResizedFrame(int width, int height, int outWidth, int outRows) {
    PavFrameRecord frame = FullFrame(outWidth, outRows);
    // With these two settings the two-pass resize is taken; the test of the cubic below overrides
    // them.
    frame.resParam.debayerSetting = kPavDebayer_HighQuality;
    frame.resParam.downscale = kPavDownscaleHalf;
    frame.block.validRect = {0, 0, static_cast<uint32_t>(width), static_cast<uint32_t>(height)};
    frame.block.hostResize = true;
    frame.block.resizeFilterH = kAcross;
    frame.block.resizeFilterV = kDown;
    return frame;
}

Image Resize(const PavFrameRecord& frame, const Image& source, WorkerPool& workers = TestWorkers()) {
    Image result(ResizedSamples(frame.block));
    EXPECT_EQ(HostResize16(frame, source, result, workers), kPavError_None);
    return result;
}

// The two-pass resize in its plainest form: one whole line of one colour at a time.

float Truncated(float value) {
    // Clamping comes first because the filters have negative taps and can leave the 16-bit range.
    // The first pass is cut to whole numbers too, so the second starts from truncated samples.
    return std::trunc(std::clamp(value, 0.0F, 65535.0F));
}

// Makes two samples of each: one at its own place from the even taps, and one halfway to its right
// neighbour from the odd taps. Past either end, the end sample repeats.
Line Doubled(const Line& line, const ResizeFilter& f) {
    const auto s = [&](int x) { return line[std::clamp<int>(x, 0, line.size() - 1)]; };
    Line doubled;
    for (int x = 0; x < std::ssize(line); ++x) {
        float on = f[0] * s(x);
        float between = 0;
        for (int k = 1; k <= 8; ++k) {
            on += f[2 * k] * (s(x - k) + s(x + k));
            between += f[2 * k - 1] * (s(x + 1 - k) + s(x + k));
        }
        doubled.insert(doubled.end(), {Truncated(on / 16384), Truncated(between / 16384)});
    }
    return doubled;
}

// The weight is 1 at distance 0 and 0 at distances 1, 2, 3 and 4, so a position that falls right
// on a sample returns that sample.
float Weight(float d) {
    if (d < 1) return 0.875F * d * d * d - 1.875F * d * d + 1;
    if (d < 2) return -0.75F * d * d * d + 4.125F * d * d - 7.125F * d + 3.75F;
    if (d < 3) return 0.25F * d * d * d - 2.125F * d * d + 5.875F * d - 5.25F;
    return d < 4 ? -0.125F * d * d * d + 1.375F * d * d - 5 * d + 6 : 0;
}

Line ResizedLine(Line line, int m, const ResizeFilter& filter) {
    if (m == std::ssize(line)) return line;
    // A line is doubled only when it shrinks to less than four fifths: 100 to 80 is resized
    // directly (400 < 400 fails), while 100 to 79 goes through 200 samples (395 < 400). An
    // unchanged length has already returned above, unfiltered.
    if (5 * m < 4 * std::ssize(line)) line = Doubled(line, filter);
    const auto n = static_cast<int>(line.size());
    Line result;
    for (int x = 0; x < m; ++x) {
        const float p = (x + 0.5F) * n / m - 0.5F;
        // The cast cuts towards zero, which keeps the index valid when enlarging: from 50 to 111
        // the first position is about -0.27, and c is 0.
        const auto c = static_cast<int>(p);
        float sum = 0;
        float total = 0;
        for (int j = c - 3; j <= c + 4; ++j) {
            // A tap before the line, or from its last sample onwards, takes the centre sample c
            // instead. This differs from the repeated end samples in Doubled.
            sum += line[j < 0 || j > n - 2 ? c : j] * Weight(std::abs(j - p));
            total += Weight(std::abs(j - p));
        }
        result.push_back(Truncated(sum / total));
    }
    return result;
}

// Resizes the rows and turns them into columns.
Image ResizedAndTransposed(const Image& image, int width, int height, int outWidth,
                           const ResizeFilter& filter) {
    Image result(3 * outWidth * height);
    for (int i = 0; i < 3 * height; ++i) {
        Line line(width);
        for (int x = 0; x < width; ++x) line[x] = image[3 * (i / 3 * width + x) + i % 3];
        line = ResizedLine(line, outWidth, filter);
        // Here i counts rows times three plus the colour, so output line x holds one pixel for
        // each source row, with its colours still side by side.
        for (int x = 0; x < outWidth; ++x) result[3 * x * height + i] = static_cast<uint16_t>(line[x]);
    }
    return result;
}

TEST(HostResize, TwoPassResizeEqualsItsPlainForm) {
    // The first two cases lie on either side of the four-fifths limit on each axis: 80 and 72 are
    // resized directly, 79 and 71 after doubling. Others keep one or both lengths, enlarge, or
    // start from a single pixel.
    const struct {
        int width, height, outWidth, outRows;
    } cases[] = {
        {100, 90, 80, 71}, {100, 90, 79, 72}, {200, 160, 25, 20}, {50, 40, 111, 93}, {64, 48, 30, 48},
        {64, 48, 64, 21},  {64, 48, 64, 48},  {3, 2, 1, 1},       {1, 1, 5, 4},
    };
    WorkerPool one(1);
    WorkerPool many(7);
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "case " << &c - cases);
        const PavFrameRecord frame = ResizedFrame(c.width, c.height, c.outWidth, c.outRows);
        const Image source = NoiseSamples(DevelopedSamples(frame.block));
        const Image halfway = ResizedAndTransposed(source, c.width, c.height, c.outWidth, kAcross);
        const Image resized = Resize(frame, source);
        // The halfway picture lies on its side, so its width is c.height and its height
        // c.outWidth.
        EXPECT_EQ(resized, ResizedAndTransposed(halfway, c.height, c.outWidth, c.outRows, kDown));
        EXPECT_TRUE(SameAtEveryLevel([&] { return Resize(frame, source); }));
        EXPECT_EQ(Resize(frame, source, one), resized);
        EXPECT_EQ(Resize(frame, source, many), resized);
    }
}

TEST(HostResize, TakesTheCubicForTheStandardChainAndForADesqueezeAtFullScale) {
    const struct {
        uint32_t debayerSetting, lensSqueeze, downscale;
        bool cubic;
    } cases[] = {
        {kPavDebayer_Standard, kPavLensSqueeze_None, kPavDownscaleHalf, true},
        {kPavDebayer_HighQuality, kPavLensSqueeze_200, kPavDownscaleNone, true},
        {kPavDebayer_HighQuality, kPavLensSqueeze_200, kPavDownscaleHalf, false},
        {kPavDebayer_HighQuality, kPavLensSqueeze_None, kPavDownscaleNone, false},
    };
    for (const auto& c : cases) {
        PavFrameRecord frame = ResizedFrame(2, 1, 4, 1);
        frame.resParam.debayerSetting = c.debayerSetting;
        frame.resParam.lensSqueeze = c.lensSqueeze;
        frame.resParam.downscale = c.downscale;
        // The step from 1000 to 2280 overshoots by 70 at both ends, to 930 and 2350, and the flat
        // colours stay at 7. The two-pass resize must give something else for the same input.
        const Image cubic = {930, 7, 7, 1300, 7, 7, 1980, 7, 7, 2350, 7, 7};
        EXPECT_EQ(Resize(frame, {1000, 7, 7, 2280, 7, 7}) == cubic, c.cubic);
    }
}

TEST(HostResize, ReportsAnEmptyPicture) {
    Image destination(12);
    EXPECT_EQ(HostResize16(ResizedFrame(4, 0, 2, 2), {}, destination, TestWorkers()), kPavError_Internal);
}

TEST(FinishOnHost, ResizesBeforeItPacks) {
    const PavFrameRecord frame = ResizedFrame(40, 30, 22, 16);
    const Image source = NoiseSamples(DevelopedSamples(frame.block));
    LazyBuffer resized(1 << 16);
    Image output(ResizedSamples(frame.block));
    // The layout is 16-bit RGB, so packing leaves the sample values as they are and the output
    // compares directly with the resized picture.
    ASSERT_EQ(FinishOnHost(frame, source, resized,
                           {reinterpret_cast<uint8_t*>(output.data()), OutputBytes(frame)}, TestWorkers()),
              kPavError_None);
    EXPECT_EQ(output, Resize(frame, source));
}

}  // namespace
}  // namespace pav::test
