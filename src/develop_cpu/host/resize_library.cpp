/*
 * Resamples interleaved 8-bit or 16-bit images with a separable kernel. For each axis a table of
 * taps is worked out once, giving every destination pixel its source positions and weights.
 * Workers then take strips of destination rows; for each row they sum the weighted source rows,
 * sum along the result, then round and store. The public calls validate their arguments before
 * anything is read, and a whole-image resize is a region resize over the full source.
 */
#include "develop_cpu/host/resize_library.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>
#include <new>
#include <numbers>
#include <numeric>

#include "core/vectorize.h"
#include "develop_cpu/host/unaligned.h"
#include "develop_cpu/host/weighted_sums.h"

namespace pav {
namespace {

// Distances are in source pixels; `scale` is the width of a destination pixel in those.
struct Kernel {
    // `width` gives the span of source pixels that a kernel reaches over, and so the number of
    // taps. `weight` need not sum to 1, as MakeTaps divides by the total.
    Interpolation interpolation;
    double (*width)(double scale);
    double (*weight)(double distance, double scale);
};

// The cubic polynomial through the four nearest samples, seen from one of them: the two inner ones lie under
// 1 away, the outer ones from 1 to 2. Weights of 0 at whole distances make it pass through every sample.
double CubicThroughFour(double d, double) {
    // Midway between two samples the inner weights are 0.5625 and the outer ones -0.0625, which
    // sum to 1. The negative ones can carry a result past the range of the samples, so RoundRow
    // has to clamp.
    return d < 1 ? (d + 1) * (d - 1) * (d - 2) / 2 : -(d - 1) * (d - 2) * (d - 3) / 6;
}

double Coverage(double d, double scale) {
    // This is the length that a source pixel shares with a destination pixel `scale` wide, at most
    // the smaller of the two. At scale 1.5 the first destination pixel has its centre at 0.25 and
    // gets 1 from pixel 0, 0.5 from pixel 1 and 0 from pixel 2, or 2/3, 1/3 and 0 once divided by
    // the total.
    return std::clamp((scale + 1) / 2 - d, 0.0, std::min(scale, 1.0));
}

double Lanczos3(double d, double) {
    const double angle = std::numbers::pi * d;
    // At distance 0 the formula would be 0 / 0, so its limit is given directly.
    return d == 0 ? 1 : 3 * std::sin(angle) * std::sin(angle / 3) / (angle * angle);
}

constexpr Kernel kKernels[] = {
    {Interpolation::kNearest, [](double) { return 1.0; }, [](double, double) { return 1.0; }},
    {Interpolation::kLinear, [](double) { return 2.0; }, [](double d, double) { return 1 - d; }},
    {Interpolation::kCubic, [](double) { return 4.0; }, CubicThroughFour},
    {Interpolation::kSuperSampling, [](double scale) { return scale + 1; }, Coverage},
    {Interpolation::kLanczos, [](double) { return 6.0; }, Lanczos3},
};

const Kernel* FindKernel(Interpolation interpolation) {
    for (const Kernel& kernel : kKernels) {
        if (kernel.interpolation == interpolation) return &kernel;
    }
    return nullptr;
}

// A tap's position is its source pixel times `spacing`. The weights of a destination pixel sum to 1.
AxisTaps MakeTaps(const Kernel& kernel, int sourceLength, int destinationLength, int spacing) {
    const double scale = static_cast<double>(sourceLength) / destinationLength;
    const double width = kernel.width(scale);
    // A fractional width is rounded up, so every destination pixel gets the same number of taps,
    // some possibly of weight 0. That fixed count lets the taps lie in one flat list.
    std::vector<double> weights(static_cast<size_t>(std::ceil(width)));
    const auto count = static_cast<int>(weights.size());

    AxisTaps axis = {.perPosition = weights.size()};
    axis.taps.reserve(weights.size() * destinationLength);
    for (int i = 0; i < destinationLength; ++i) {
        // Pixel centres sit at half positions. When halving, destination pixel 0 has its centre at
        // 0.5, between source pixels 0 and 1; the cubic kernel then starts at floor(0.5 - 2) + 1 =
        // -1 and takes pixels -1 to 2.
        const double centre = (i + 0.5) * scale - 0.5;
        const int first = static_cast<int>(std::floor(centre - width / 2)) + 1;
        for (int k = 0; k < count; ++k) weights[k] = kernel.weight(std::abs(first + k - centre), scale);
        const double total = std::accumulate(weights.begin(), weights.end(), 0.0);
        for (int k = 0; k < count; ++k) {
            // A tap beyond an edge reads the edge pixel and keeps its own weight, so pixel -1
            // reads pixel 0, which may then occur in several taps.
            const int pixel = std::clamp(first + k, 0, sourceLength - 1);
            axis.taps.push_back({pixel * spacing, static_cast<float>(weights[k] / total)});
        }
    }
    return axis;
}

template <class Sample>
void RoundRow(const float* __restrict sums, uint8_t* __restrict row, int count) {
    constexpr int kLargest = std::numeric_limits<Sample>::max();
    for (int i = 0; i < count; ++i) {
        // Adding a half and truncating rounds to the nearest code: 254.6 becomes 255. The clamp
        // comes before the narrowing, because an overshoot of 256 would otherwise wrap to 0 in 8
        // bits.
        const float raised = sums[i] + 0.5F;
        StoreUnaligned(row, i, static_cast<Sample>(std::clamp(static_cast<int>(raised), 0, kLargest)));
    }
}

// Columns are summed first: that pass runs at full vector width whatever the channel count, and leaves the
// slower one along the row only the destination's rows to do. Each destination row depends on the source
// alone, so the workers take strips of rows as they come free.
template <class Sample>
void Resample(const ResizeSource& source, int channels, const ResizeDestination& destination,
              const Kernel& kernel, WorkerPool& pool) {
    constexpr int kStripRows = 8;
    // Along a row, neighbouring pixels are `channels` samples apart; down a column, a position is
    // simply a row number.
    const AxisTaps across = MakeTaps(kernel, source.width, destination.width, channels);
    const AxisTaps down = MakeTaps(kernel, source.height, destination.height, 1);
    const int sourceSamples = source.width * channels;
    const int destinationSamples = destination.width * channels;

    std::atomic<int> nextRow = 0;
    pool.Run([&](int) {
        // The buffers are created inside the job, so each run of it has its own and no sums are
        // shared between threads.
        std::vector<WeightedRow> rows(down.perPosition);
        std::vector<float> columnSums(sourceSamples + kPixelSlack);
        std::vector<float> sums(destinationSamples + kPixelSlack);
        // fetch_add returns the old value, so no two workers get the same strip. With 20 rows the
        // strips start at 0, 8 and 16, the last one ends at 20, and a worker that draws 24 or more
        // stops.
        for (int top = 0; (top = nextRow.fetch_add(kStripRows)) < destination.height;) {
            for (ptrdiff_t y = top; y < std::min(top + kStripRows, destination.height); ++y) {
                std::ranges::transform(down.At(y), rows.begin(), [&](Tap tap) {
                    return WeightedRow{source.data + ptrdiff_t{tap.position} * source.step, tap.weight};
                });
                SumRows<Sample>(rows, std::span(columnSums).first(sourceSamples));
                SumPixels(columnSums.data(), across, channels, sums.data());
                Vectorized<RoundRow<Sample>>(sums.data(), destination.data + y * destination.step,
                                             destinationSamples);
            }
        }
    });
}

bool IsValid(ResizeFormat format) {
    return (format.channels == 1 || format.channels == 3 || format.channels == 4) &&
           (format.bits == 8 || format.bits == 16);
}

int64_t PixelBytes(ResizeFormat format) {
    // The result is 64 bits wide so that its product with an image width cannot overflow in the
    // checks and offsets that use it.
    return format.channels * format.bits / 8;
}

template <class Byte>
bool IsValid(const ResizeImage<Byte>& image, ResizeFormat format) {
    // A step shorter than a packed row is refused, and so is a negative one, which rules out
    // images stored bottom up.
    return image.data != nullptr && image.width >= 1 && image.height >= 1 &&
           image.step >= image.width * PixelBytes(format);
}

bool IsPartOf(const PavRect& region, const ResizeSource& image) {
    // The sums are taken in 64 bits, so a large offset plus a large width cannot wrap round to a
    // value that seems to fit.
    return region.width >= 1 && region.height >= 1 && int64_t{region.x} + region.width <= image.width &&
           int64_t{region.y} + region.height <= image.height;
}

}  // namespace

ResizeResult ResizeLibResize(const ResizeSource& source, ResizeFormat format,
                             const ResizeDestination& destination, Interpolation interpolation,
                             WorkerPool& pool) {
    // A negative size turns into a huge one here, but the source is checked with its signed sizes
    // before the region is used, so the call still ends in kBadArgument.
    const PavRect whole = {0, 0, static_cast<uint32_t>(source.width), static_cast<uint32_t>(source.height)};
    return ResizeLibResizeRoi(source, whole, format, destination, interpolation, pool);
}

ResizeResult ResizeLibResizeRoi(const ResizeSource& source, const PavRect& region, ResizeFormat format,
                                const ResizeDestination& destination, Interpolation interpolation,
                                WorkerPool& pool) {
    const Kernel* kernel = FindKernel(interpolation);
    if (kernel == nullptr || !IsValid(format) || !IsValid(source, format) || !IsValid(destination, format) ||
        !IsPartOf(region, source)) {
        return ResizeResult::kBadArgument;
    }
    // The part keeps the step of the full image but has the region's size. Taps are clamped to
    // that size, which keeps reads inside the region.
    const ResizeSource part = {source.data + int64_t{region.y} * source.step + region.x * PixelBytes(format),
                               static_cast<int32_t>(region.width), static_cast<int32_t>(region.height),
                               source.step};
    try {
        const auto resample = format.bits == 8 ? Resample<uint8_t> : Resample<uint16_t>;
        resample(part, static_cast<int>(format.channels), destination, *kernel, pool);
    } catch (const std::bad_alloc&) {
        return ResizeResult::kNoWorkBuffer;
    }
    return ResizeResult::kDone;
}

}  // namespace pav
