#pragma once

#include <memory>

#include "develop_gpu/gpu_device.h"
#include "develop_gpu/opencl/ocl_state.h"

namespace pav {

/// Makes the queues of one device of the state's context. The device keeps the state alive.
PavError OclSetupContext(std::shared_ptr<PavOclState> state, cl_device_id id,
                         std::unique_ptr<GpuDevice>& device);

}  // namespace pav
