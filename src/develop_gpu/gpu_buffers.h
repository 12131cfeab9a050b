#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "develop_gpu/device_buffer.h"

namespace pav {

/// The least sizes of a size class, in bytes, so that frames of one resolution never allocate.
struct ClassSizes {
    size_t image = 0;  ///< of a work buffer, a buffer of pair B and the pyramid's first level
    size_t plane = 0;  ///< of a buffer of pair A
};

/// The PavSizeClass of frames this wide.
uint32_t SizeClassOfWidth(uint32_t frameWidth);

/// Zero for kPavSizeClass_OnDemand and for any unknown class.
ClassSizes SizesOfClass(uint32_t sizeClass, uint32_t deviceKind);

/// What one device's chains write. Every buffer grows on demand.
struct PavGpuBuffers {
    static constexpr size_t kPyramidLevels = 7;

    /// Makes sure of the size of each buffer of pair A and of pair B. A class's sizes go by the width alone,
    /// so a chain calls this with its own needs before its first kernel.
    PavError EnsureFrameBuffers(GpuDevice& device, size_t planeBytes, size_t imageBytes);

    /// Makes sure of both pyramids, whose levels each take a quarter of the one before.
    PavError EnsurePyramidBuffers(GpuDevice& device, size_t firstLevelBytes);

    std::array<DeviceBuffer, 2> frameBufferA;  ///< planes of one 16-bit sample per pixel
    std::array<DeviceBuffer, 2> frameBufferB;  ///< images of four 16-bit samples per pixel
    std::array<std::array<DeviceBuffer, kPyramidLevels>, 2> pyramid;

    // The frame's parameter records, which the chain assigns.
    DeviceBuffer dLensInfo;
    DeviceBuffer dNrSetY;
    DeviceBuffer dNrSetC;
};

}  // namespace pav
