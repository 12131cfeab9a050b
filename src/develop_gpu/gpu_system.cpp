/*
 * Finds the GPUs of the requested kinds and makes developers for them. Discovery runs once, in the
 * constructor, and fills one back-end record per kind; later calls pick a record by kind and read
 * it or call through it.
 */
#include "develop_gpu/gpu_system.h"

#include "core/error.h"
#include "develop_gpu/cuda/cuda_back_end.h"
#include "develop_gpu/device_developer.h"
#include "develop_gpu/opencl/ocl_back_end.h"
#include "develop_gpu/opencl/ocl_device_list.h"
#include "platform/paths.h"

namespace pav {
namespace {

class DiscoveredGpus final : public GpuSystem {
public:
    DiscoveredGpus(uint32_t mask, tagPavOpenCLContext* callerContext) {
        if ((mask & kPavDevice_CUDA) != 0) cuda_ = CudaDiscover();
        // OpenCL is opened only when the mask asks for it; otherwise its record stays as
        // default-made.
        const std::optional<OclApi> api = (mask & kPavDevice_OpenCL) != 0 ? OpenOclApi() : std::nullopt;
        if (api) openCL_ = OclDiscover(*api, callerContext, PavGetModulePath(""));
    }

    PavGpuSystemInfo Summary(uint32_t kind) const override { return BackEnd(kind).summary; }
    std::span<const PavGpuInfo> Devices(uint32_t kind) const override { return BackEnd(kind).devices; }

    void WithdrawArrays(tagPavOpenCLContext& callerContext) const override {
        if (openCL_.withdrawArrays) openCL_.withdrawArrays(callerContext);
    }

    PavError CreateDeveloper(uint32_t kind, const GpuContextSetup& setup,
                             std::unique_ptr<GpuDeveloper>& developer) override {
        // This comes before openDevice, so a kind without devices is refused at any index. With
        // two devices, 0 and 1 pass and 2 gives kPavError_NoDevice.
        if (setup.deviceIndex >= Devices(kind).size()) return kPavError_NoDevice;
        std::unique_ptr<GpuDevice> device;
        PAV_TRY(BackEnd(kind).openDevice(setup.deviceIndex, device));
        auto made = std::make_unique<DeviceDeveloper>(std::move(device));
        PAV_TRY(made->SetUp(setup));
        // Handed over only after SetUp succeeds; on an earlier error the caller's pointer is
        // unchanged and the partly made developer is destroyed.
        developer = std::move(made);
        return kPavError_None;
    }

private:
    const GpuBackEnd& BackEnd(uint32_t kind) const {
        return kind == kPavDevice_CUDA ? cuda_ : kind == kPavDevice_OpenCL ? openCL_ : none_;
    }

    GpuBackEnd cuda_;
    GpuBackEnd openCL_;
    // Never filled, so that BackEnd has a record to refer to for an unknown kind.
    GpuBackEnd none_;
};

}  // namespace

std::unique_ptr<GpuSystem> GpuSystem::PavDiscoverDevices(uint32_t mask, tagPavOpenCLContext* callerContext) {
    return std::make_unique<DiscoveredGpus>(mask, callerContext);
}

PavError PavCheckGpuSpec(uint32_t& capability) {
    const std::optional<OclApi> api = OpenOclApi();
    // When the API does not open, `capability` is left untouched.
    return api ? OclCheckGpuSpec(*api, capability) : kPavError_GpuCallFailed;
}

}  // namespace pav
