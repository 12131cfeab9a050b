#pragma once

#include <cstdint>

#include "PavSdk.h"
#include "core/worker_pool.h"

namespace pav {

// A general separable resampler. Pixel centres are mapped by the ratio of the sizes, and the edge pixels
// stand in for what lies beyond them. Only super-sampling widens with the reduction; the others interpolate.

enum class ResizeResult { kDone = 0, kBadArgument = -1, kNoWorkBuffer = -2 };

enum class Interpolation : uint32_t {
    kNearest = 1,
    kLinear = 2,
    kCubic = 4,          ///< the cubic polynomial through 4 x 4 pixels
    kSuperSampling = 8,  ///< the mean of the area that a destination pixel covers
    kLanczos = 16,       ///< three lobes, 6 x 6 pixels
};

/// Interleaved pixels at any address, rows `step` bytes apart.
template <class Byte>
struct ResizeImage {
    Byte* data = nullptr;
    int32_t width = 0;
    int32_t height = 0;
    int32_t step = 0;
};
using ResizeSource = ResizeImage<const uint8_t>;
using ResizeDestination = ResizeImage<uint8_t>;

struct ResizeFormat {
    uint32_t channels = 0;  ///< 1, 3 or 4
    uint32_t bits = 0;      ///< 8 or 16
};

/// Scales the whole source to the whole destination on the workers of `pool`. Any number of threads may call
/// it at once; calls on one pool take turns.
ResizeResult ResizeLibResize(const ResizeSource& source, ResizeFormat format,
                             const ResizeDestination& destination, Interpolation interpolation,
                             WorkerPool& pool);

/// The same for a region inside the source; no pixel outside the region is read.
ResizeResult ResizeLibResizeRoi(const ResizeSource& source, const PavRect& region, ResizeFormat format,
                                const ResizeDestination& destination, Interpolation interpolation,
                                WorkerPool& pool);

}  // namespace pav
