/*
 * Compares the image resizer with known results for short lines, with a floating-point model, and
 * with its own results for the same picture handled in another way. Resize wraps vectors as images
 * and calls the library. ModelResize gets its result from ModelTerms, which lists the source
 * pixels and weights behind one destination pixel, along rows first and then down columns. The
 * last tests call the library directly, since they need strides, regions and arguments that Resize
 * cannot express.
 */
#include "develop_cpu/host/resize_library.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include <gtest/gtest.h>

#include "develop_cpu/host/host_frames.h"

namespace pav::test {
namespace {

using enum Interpolation;

constexpr Interpolation kAll[] = {kNearest, kLinear, kCubic, kSuperSampling, kLanczos};

struct Size {
    int width, height;
};

// Both images are packed without gaps, so 101 pixels of three 16-bit channels give a stride of 606
// bytes. The source must hold channels x width x height samples, as the library gets a bare
// pointer. A refusal is reported with EXPECT because gtest's ASSERT needs a function that returns
// void.
template <class Sample>
std::vector<Sample> Resize(const std::vector<Sample>& source, Size from, Size to, Interpolation interpolation,
                           uint32_t channels = 1, WorkerPool& workers = TestWorkers()) {
    const int pixelBytes = channels * sizeof(Sample);
    std::vector<Sample> result(channels * to.width * to.height);
    EXPECT_EQ(ResizeLibResize(
                  {reinterpret_cast<const uint8_t*>(source.data()), from.width, from.height,
                   from.width * pixelBytes},
                  {channels, 8 * sizeof(Sample)},
                  {reinterpret_cast<uint8_t*>(result.data()), to.width, to.height, to.width * pixelBytes},
                  interpolation, workers),
              ResizeResult::kDone);
    return result;
}

TEST(ResizeLibrary, GivesEachInterpolationsTextbookValuesAlongBothAxes) {
    using Line = std::vector<uint16_t>;
    // Enlarged to 12, destination pixel 3 lies at 3.5 x 0.5 - 0.5 = 1.25, so t is 0.25 and the
    // first high pixel weighs 1.25 x 0.25 x -0.75 / 6 = -0.0390625. Times the step of 1280 that
    // takes 50 off 1000, hence the 950.
    const Line step = {1000, 1000, 1000, 2280, 2280, 2280};
    const struct {
        Interpolation interpolation;
        Line source, expected;
    } cases[] = {
        {kNearest, {1, 2, 3, 4, 5, 6}, {2, 5}},
        {kNearest, {1, 2}, {1, 1, 2, 2}},
        {kLinear, {0, 400}, {0, 100, 300, 400}},
        {kCubic, step, {1000, 1000, 1000, 950, 930, 1300, 1980, 2350, 2330, 2280, 2280, 2280}},
        {kCubic, {0, 0, 65535, 65535}, {0, 32768, 65535}},
        {kSuperSampling, {10, 20, 30, 40, 50}, {18, 42}},
        {kSuperSampling, {10, 20}, {10, 15, 20}},
        {kLanczos, {1000, 1000, 1000, 1000, 1000, 11000, 1000, 1000}, {1000, 1245, 7114, 0}},
    };
    for (const auto& c : cases) {
        const auto from = static_cast<int>(c.source.size());
        const auto to = static_cast<int>(c.expected.size());
        // One row and one column must give the same values. The last Lanczos value shows the
        // clamp: the peak of 11000 weighs about -0.136 there, so 1000 - 1359 comes out as 0.
        EXPECT_EQ(Resize(c.source, {from, 1}, {to, 1}, c.interpolation), c.expected);
        EXPECT_EQ(Resize(c.source, {1, from}, {1, to}, c.interpolation), c.expected);
    }
}

// The five interpolations as the platform defines them, in double precision, written from the definitions and
// not from the resampler. Destination pixel i of an axis is centred on source position (i + 0.5) s - 0.5, s
// being the source length over the destination length; source pixel k covers k - 0.5 .. k + 0.5, and the
// edge pixels stand in for what lies beyond the edges. "Whole" below is the source pixel at or left of p.
struct Term {
    int pixel;
    double weight;
};

// The weights add up to 1, apart from rounding. Pixel numbers may lie outside the source, and the
// caller has to clamp them.
std::vector<Term> ModelTerms(Interpolation interpolation, int i, double scale) {
    const double p = (i + 0.5) * scale - 0.5;
    // A plain cast would round towards zero: for p = -0.25, whole must be -1 and t 0.75.
    const int whole = static_cast<int>(std::floor(p));
    const double t = p - whole;
    switch (interpolation) {
    case kNearest: return {{static_cast<int>(std::floor((i + 0.5) * scale)), 1}};
    case kLinear: return {{whole, 1 - t}, {whole + 1, t}};
    case kCubic:
        return {{whole - 1, -t * (t - 1) * (t - 2) / 6},
                {whole, (t + 1) * (t - 1) * (t - 2) / 2},
                {whole + 1, -(t + 1) * t * (t - 2) / 2},
                {whole + 2, (t + 1) * t * (t - 1) / 6}};
    case kSuperSampling: {
        // The mean over the destination pixel's area, i s .. (i + 1) s in edges of source pixels.
        const double low = i * scale;
        const double high = (i + 1) * scale;
        std::vector<Term> terms;
        // From five pixels to two, the first destination pixel spans 0 to 2.5. Pixels 0 and 1
        // count in full and pixel 2 by half, so 10, 20 and 30 give 45 / 2.5 = 18.
        for (int k = static_cast<int>(std::floor(low)); k < high; ++k) {
            terms.push_back({k, (std::min(high, k + 1.0) - std::max(low, static_cast<double>(k))) / scale});
        }
        return terms;
    }
    case kLanczos: {
        // sinc(x) sinc(x / 3) over the six nearest pixels, scaled so that the weights sum to 1.
        std::vector<Term> terms;
        double total = 0;
        for (int k = whole - 2; k <= whole + 3; ++k) {
            const double x = std::numbers::pi * (k - p);
            // At x = 0 the formula is 0 / 0 and its limit is 1; a resize to the same size gets
            // here.
            const double weight = x == 0 ? 1 : 3 * std::sin(x) * std::sin(x / 3) / (x * x);
            terms.push_back({k, weight});
            total += weight;
        }
        // Halfway between two pixels the six raw weights add up to about 0.994, which would darken
        // a flat field.
        for (Term& term : terms) term.weight /= total;
        return terms;
    }
    }
    return {};
}

template <class Sample>
std::vector<Sample> ModelResize(const std::vector<Sample>& source, Size from, Size to,
                                Interpolation interpolation, int channels) {
    const auto terms = [&](int i, int fromLength, int toLength) {
        std::vector<Term> result = ModelTerms(interpolation, i, static_cast<double>(fromLength) / toLength);
        // Terms that clamp to the same edge pixel stay separate, and their weights add up in the
        // sums below.
        for (Term& term : result) term.pixel = std::clamp(term.pixel, 0, fromLength - 1);
        return result;
    };
    std::vector<double> across(size_t{1} * from.height * to.width * channels);
    for (int y = 0; y < from.height; ++y) {
        for (int x = 0; x < to.width; ++x) {
            for (const Term term : terms(x, from.width, to.width)) {
                for (int c = 0; c < channels; ++c) {
                    across[(y * to.width + x) * channels + c] +=
                        term.weight * source[(y * from.width + term.pixel) * channels + c];
                }
            }
        }
    }
    std::vector<Sample> result(size_t{1} * to.height * to.width * channels);
    for (int y = 0; y < to.height; ++y) {
        const std::vector<Term> down = terms(y, from.height, to.height);
        for (int i = 0; i < to.width * channels; ++i) {
            double sum = 0;
            for (const Term term : down) sum += term.weight * across[term.pixel * to.width * channels + i];
            const double largest = std::numeric_limits<Sample>::max();
            // Rounding happens once, here, and halves go up: 32767.5 becomes 32768. The clamp must
            // precede the cast, since converting a double that the sample type cannot hold is
            // undefined.
            result[y * to.width * channels + i] =
                static_cast<Sample>(std::clamp(std::floor(sum + 0.5), 0.0, largest));
        }
    }
    return result;
}

template <class Sample>
int LargestDifference(const std::vector<Sample>& a, const std::vector<Sample>& b) {
    int largest = 0;
    for (size_t i = 0; i < a.size(); ++i) largest = std::max(largest, std::abs(int{a[i]} - int{b[i]}));
    return largest;
}

template <class Sample>
void ExpectEachInterpolationFollowsItsDefinition(Size from, Size to, int channels) {
    const std::vector<Sample> source = NoiseSamples<Sample>(size_t{1} * channels * from.width * from.height);
    for (const Interpolation interpolation : kAll) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(interpolation) << " to " << to.width << " x "
                                        << to.height << " in " << 8 * sizeof(Sample) << " bits");
        EXPECT_LE(LargestDifference(Resize(source, from, to, interpolation, channels),
                                    ModelResize(source, from, to, interpolation, channels)),
                  1);
    }
}

// The standard chain's request at 720 x 480 on a 1024 x 576 frame, an enlargement that reaches past every
// edge, and a reduction to less than half across with an enlargement down.
TEST(ResizeLibrary, FollowsTheDefinitionOfEachInterpolationToWithinOneCode) {
    ExpectEachInterpolationFollowsItsDefinition<uint16_t>({1024, 576}, {720, 480}, 3);
    ExpectEachInterpolationFollowsItsDefinition<uint16_t>({37, 23}, {101, 50}, 3);
    ExpectEachInterpolationFollowsItsDefinition<uint8_t>({150, 90}, {61, 130}, 4);
}

template <class Sample>
std::vector<Sample> Channel(const std::vector<Sample>& image, uint32_t channel, uint32_t channels) {
    std::vector<Sample> plane;
    for (size_t i = channel; i < image.size(); i += channels) plane.push_back(image[i]);
    return plane;
}

template <class Sample>
void ExpectChannelsAreResizedAlike(Interpolation interpolation, uint32_t channels) {
    const Size from = {101, 23};
    const std::vector<Sample> source = NoiseSamples<Sample>(channels * from.width * from.height);
    EXPECT_EQ(Resize(source, from, from, interpolation, channels), source);

    // Three channels shrink across and grow down; one and four grow across and shrink down. Each
    // interpolation thus meets both directions on both axes.
    const Size to = channels == 3 ? Size{37, 50} : Size{150, 9};
    const auto resize = [&] { return Resize(source, from, to, interpolation, channels); };
    EXPECT_TRUE(SameAtEveryLevel(resize));
    // Static, so the threads start once for each sample type and serve later calls too.
    static WorkerPool one(1);
    static WorkerPool many(7);
    EXPECT_EQ(Resize(source, from, to, interpolation, channels, one), resize());
    EXPECT_EQ(Resize(source, from, to, interpolation, channels, many), resize());
    const uint32_t last = channels - 1;
    EXPECT_EQ(Channel(resize(), last, channels),
              Resize(Channel(source, last, channels), from, to, interpolation));

    // 0xFE is one below the largest 8-bit value, so weights that add up to slightly too much show
    // as 0xFF instead of vanishing in the clamp.
    const std::vector<Sample> flat =
        Resize(std::vector<Sample>(source.size(), 0xFE), from, to, interpolation, channels);
    EXPECT_EQ(flat, std::vector<Sample>(flat.size(), 0xFE));
}

TEST(ResizeLibrary, TreatsEveryFormatAlikeAndKeepsFlatFieldsAndEqualSizes) {
    for (const Interpolation interpolation : kAll) {
        for (const uint32_t channels : {1, 3, 4}) {
            SCOPED_TRACE(testing::Message() << static_cast<int>(interpolation) << " with " << channels);
            ExpectChannelsAreResizedAlike<uint8_t>(interpolation, channels);
            ExpectChannelsAreResizedAlike<uint16_t>(interpolation, channels);
        }
    }
}

TEST(ResizeLibrary, KeepsToItsRegionAndItsRowsAtOddSteps) {
    // Two by two 16-bit pixels of 0x4040 at (1, 1), among pixels of 0xFFFF.
    std::vector<uint8_t> source(4 * 9, 0xFF);
    // A row is 8 bytes of pixels and one spare, so rows 1 and 3 of these 16-bit samples start at
    // odd offsets. The region fills bytes 2 to 5 of rows 1 and 2.
    for (const int y : {1, 2}) std::fill_n(&source[y * 9 + 2], 4, 0x40);
    std::vector<uint8_t> destination(2 * 7);
    const auto resize = [&](const PavRect& region) {
        return ResizeLibResizeRoi({source.data(), 4, 4, 9}, region, {1, 16}, {destination.data(), 3, 2, 7},
                                  kLanczos, TestWorkers());
    };
    ASSERT_EQ(resize({1, 1, 2, 2}), ResizeResult::kDone);
    // An even 64 means that the region's own edge pixels, not the 0xFFFF around them, stood in
    // beyond its edges. The zeros are the seventh byte of each row, which must stay unwritten.
    EXPECT_EQ(destination, (std::vector<uint8_t>{64, 64, 64, 64, 64, 64, 0, 64, 64, 64, 64, 64, 64, 0}));
    EXPECT_EQ(resize({3, 1, 2, 2}), ResizeResult::kBadArgument);
    // In 32 bits 0xFFFFFFFF + 2 wraps to 1, which a plain comparison with the height of 4 would
    // accept.
    EXPECT_EQ(resize({1, 0xFFFFFFFF, 2, 2}), ResizeResult::kBadArgument);
    EXPECT_EQ(resize({1, 1, 0, 2}), ResizeResult::kBadArgument);
}

// Up to the last, each case spoils one value of the same request: 2 x 2 pixels of three 16-bit
// channels at 12 bytes a row. In the last, 2^29 pixels of 8 bytes make 2^32 bytes, which is 0 in
// 32 bits and would seem to fit the stride.
TEST(ResizeLibrary, RefusesBadArguments) {
    uint8_t in[64] = {};
    uint8_t out[64] = {};
    const struct {
        ResizeSource source;
        ResizeFormat format;
        ResizeDestination destination;
        uint32_t interpolation;
    } cases[] = {
        {{nullptr, 2, 2, 12}, {3, 16}, {out, 2, 2, 12}, 4},
        {{in, 2, 2, 12}, {3, 16}, {nullptr, 2, 2, 12}, 4},
        {{in, 0, 2, 12}, {3, 16}, {out, 2, 2, 12}, 4},
        {{in, 2, 2, 12}, {3, 16}, {out, 2, -1, 12}, 4},
        {{in, 2, 2, 11}, {3, 16}, {out, 2, 2, 12}, 4},
        {{in, 2, 2, 12}, {3, 16}, {out, 2, 2, 11}, 4},
        {{in, 2, 2, 12}, {2, 16}, {out, 2, 2, 12}, 4},
        {{in, 2, 2, 12}, {3, 10}, {out, 2, 2, 12}, 4},
        {{in, 2, 2, 12}, {3, 16}, {out, 2, 2, 12}, 3},
        {{in, 2, 2, 12}, {3, 16}, {out, 2, 2, 12}, 32},
        {{in, 1 << 29, 1, 12}, {4, 16}, {out, 1, 1, 12}, 4},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(
            ResizeLibResize(c.source, c.format, c.destination, Interpolation{c.interpolation}, TestWorkers()),
            ResizeResult::kBadArgument)
            << "case " << &c - cases;
    }
}

}  // namespace
}  // namespace pav::test
