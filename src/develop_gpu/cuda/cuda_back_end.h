#pragma once

#include "develop_gpu/gpu_back_end.h"

namespace pav {

/// Finds no device without a runtime or a driver, or when the library was built without the toolkit.
GpuBackEnd CudaDiscover();

}  // namespace pav
