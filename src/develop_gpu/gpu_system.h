#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "PavSdk.h"
#include "core/lut_directory.h"
#include "core/tone_curves.h"
#include "develop_gpu/gpu_developer.h"

namespace pav {

/// What a GPU context is made from.
struct GpuContextSetup {
    uint32_t deviceIndex = 0;
    uint32_t processType = 0;
    uint32_t sizeClass = 0;
    const ToneCurveTables& curves;
    const LutSet& luts;
};

/// The GPUs of the machine. `kind` is kPavDevice_CUDA or kPavDevice_OpenCL; any other has no devices.
///
/// A developer keeps alive what it needs of the system, so it may outlive it.
class GpuSystem {
public:
    /// Opens the runtimes of the kinds in `mask`, lists their devices and builds the OpenCL programs. A kind
    /// that fails in any way simply has no usable device.
    static std::unique_ptr<GpuSystem> PavDiscoverDevices(uint32_t mask, tagPavOpenCLContext* callerContext);

    virtual ~GpuSystem() = default;

    virtual PavGpuSystemInfo Summary(uint32_t kind) const = 0;
    virtual std::span<const PavGpuInfo> Devices(uint32_t kind) const = 0;

    /// Readies a record that this system has filled in for the next one, which must not be left with arrays
    /// that are about to go. The context stays in it.
    virtual void WithdrawArrays(tagPavOpenCLContext& callerContext) const = 0;

    /// Selects the device, uploads the tables and makes the buffers of the size class.
    virtual PavError CreateDeveloper(uint32_t kind, const GpuContextSetup& setup,
                                     std::unique_ptr<GpuDeveloper>& developer) = 0;
};

/// Host memory for CUDA transfers: page-locked when there is exactly one device.
PavError CudaHostAllocate(void** buffer, size_t bytes);
void CudaHostDeallocate(void* buffer);

/// Whether any OpenCL GPU of the machine is large enough to develop: a PavGpuCapability.
PavError PavCheckGpuSpec(uint32_t& capability);

}  // namespace pav
