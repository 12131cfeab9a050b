/*
 * Maps a frame's width to a size class and the class to buffer sizes, and grows a device's frame
 * and pyramid buffers to the sizes asked for.
 */
#include "develop_gpu/gpu_buffers.h"

#include <algorithm>

#include "core/error.h"

namespace pav {
namespace {

struct SizeClass {
    uint32_t code;
    uint32_t widthLimit;  ///< exclusive
    size_t imageBytes;
};

// The rows have to ascend by width limit, because the first limit above the width wins: 4271 is
// still 4K, 4272 is 5K.
constexpr std::array<SizeClass, 4> kSizeClasses = {{
    {kPavSizeClass_4K, 4272, 74'000'000},
    {kPavSizeClass_5K, 5472, 96'000'000},
    {kPavSizeClass_6K, 8192, 154'000'000},
    {kPavSizeClass_8K, UINT32_MAX, 288'000'000},
}};

}  // namespace

uint32_t SizeClassOfWidth(uint32_t frameWidth) {
    for (const SizeClass& row : kSizeClasses) {
        if (frameWidth < row.widthLimit) return row.code;
    }
    return kSizeClasses.back().code;
}

ClassSizes SizesOfClass(uint32_t sizeClass, uint32_t deviceKind) {
    const auto* row = std::ranges::find(kSizeClasses, sizeClass, &SizeClass::code);
    if (row == kSizeClasses.end()) return {};
    // For the 4K class a plane gets 74,000,000 / 4 = 18,500,000 bytes on CUDA and 37,000,000 on
    // OpenCL.
    return {row->imageBytes, row->imageBytes / (deviceKind == kPavDevice_CUDA ? 4 : 2)};
}

PavError PavGpuBuffers::EnsureFrameBuffers(GpuDevice& device, size_t planeBytes, size_t imageBytes) {
    for (DeviceBuffer& plane : frameBufferA) PAV_TRY(plane.Ensure(device, planeBytes));
    for (DeviceBuffer& image : frameBufferB) {
        // Any failure for an image is reported as a lack of memory, whereas a plane passes on its
        // own code.
        if (image.Ensure(device, imageBytes) != kPavError_None) return kPavError_OutOfMemory;
    }
    return kPavError_None;
}

PavError PavGpuBuffers::EnsurePyramidBuffers(GpuDevice& device, size_t firstLevelBytes) {
    for (size_t level = 0; level < kPyramidLevels; ++level) {
        for (auto& levels : pyramid) {
            // The shift is by 2 * level, so a first level of 74,000,000 bytes is followed by
            // 18,500,000 and 4,625,000.
            if (levels[level].Ensure(device, firstLevelBytes >> 2 * level) != kPavError_None)
                return kPavError_OutOfMemory;
        }
    }
    return kPavError_None;
}

}  // namespace pav
