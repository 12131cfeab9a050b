#pragma once

#include "develop_cpu/hq/lapnr/param_set.h"
#include "develop_gpu/chains/kernel_records.h"
#include "develop_gpu/gpu_buffers.h"

namespace pav {

/// Queues the pyramid noise reduction of `mosaic`, at least one cell of G1 R over B G2, which is filtered in
/// place. Its blue and red less green, two signed 16-bit values for each pixel, end up in the pyramid's first
/// buffer. Gives kPavError_OutOfMemory when the buffers are too small and cannot grow.
PavError RunKrtNR(GpuDevice& device, PavGpuBuffers& buffers, DeviceMemory mosaic, kernel::Extent size,
                  const lapnr::LAPNR_PARAM_SET_T& set);

}  // namespace pav
