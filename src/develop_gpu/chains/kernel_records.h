#pragma once

#include <cstddef>

#include "PavSdk.h"
#include "core/lens_correction.h"
#include "develop_gpu/gpu_device.h"

/// The records that kernels take by value. Their headers are C, which knows no namespaces.
namespace pav::kernel {

#include "develop_gpu/kernels/common/records.h"
#include "develop_gpu/kernels/hq/records.h"
#include "develop_gpu/kernels/std/records.h"

static_assert(sizeof(LensInfo) == sizeof(tagLensCorrectionInfo) &&
              offsetof(LensInfo, shadingTable) == offsetof(tagLensCorrectionInfo, shadingTable) &&
              offsetof(LensInfo, chromaticRed) == offsetof(tagLensCorrectionInfo, chromaticRed) &&
              offsetof(LensInfo, radiusTable) == offsetof(tagLensCorrectionInfo, radiusTable));

/// One work item for each element.
constexpr WorkRange Everywhere(Extent size) {
    return {size.width, size.height};
}

}  // namespace pav::kernel
