#pragma once

#include <filesystem>

#include "develop_gpu/gpu_back_end.h"
#include "develop_gpu/opencl/ocl_api.h"

namespace pav {

/// Lists the OpenCL GPUs and, when one is usable, builds the programs from the files in `folder`. When that
/// fails no device is listed. The last-error text says when no GPU is usable, and names a program file that
/// was refused; a failing driver leaves it as it was.
GpuBackEnd OclDiscover(const OclApi& api, tagPavOpenCLContext* caller, const std::filesystem::path& folder);

}  // namespace pav
