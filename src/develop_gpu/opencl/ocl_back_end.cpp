#include "develop_gpu/opencl/ocl_back_end.h"

#include <algorithm>
#include <string>

#include "core/error.h"
#include "develop_gpu/opencl/ocl_device.h"

namespace pav {
namespace {

constexpr int32_t kProgramsBuilt = 1;
constexpr int32_t kProgramsFailed = -1;

bool Qualifies(const OclPlatformRecord& platform) {
    return !platform.devices.empty() && IsAccepted(platform.vendor);
}

// A build that fails gets a second try. Null on failure, which `result` tells. A refused file is named only
// when the second try fails too, so that no sentence outlives a set-up that succeeded.
std::shared_ptr<PavOclState> SetUpPlatform(const OclApi& api, const OclPlatformRecord& platform,
                                           tagPavOpenCLContext* caller, const std::filesystem::path& folder,
                                           PavError& result) {
    result = kPavError_NotSupported;
    std::string refusal;
    for (int attempt = 0; attempt < 2 && result == kPavError_NotSupported; ++attempt) {
        auto state = std::make_shared<PavOclState>(api, platform);
        result = state->OclSetup(caller, folder);
        if (result == kPavError_None) return state;
        refusal = state->Refusal();
    }
    if (!refusal.empty()) result = Fail(result, "OpenCL offers no device: %s.", refusal.c_str());
    return nullptr;
}

void SayNoGpuIsUsable() {
    Fail(kPavError_NoDevice, "OpenCL offers no usable GPU of AMD or NVIDIA.");
}

}  // namespace

GpuBackEnd OclDiscover(const OclApi& api, tagPavOpenCLContext* caller, const std::filesystem::path& folder) {
    OclDeviceList list;
    if (OclGetDeviceList(api, caller, list) != kPavError_None) {
        SayNoGpuIsUsable();
        return {};
    }
    const auto chosen = std::ranges::find_if(list, Qualifies);

    GpuBackEnd found;
    std::vector<cl_device_id> ids;
    std::vector<size_t> withPrograms;
    for (auto platform = list.begin(); platform != list.end(); ++platform) {
        for (const OclDeviceRecord& device : platform->devices) {
            if (platform == chosen && device.complete) withPrograms.push_back(ids.size());
            ids.push_back(device.id);
            found.devices.push_back(OclCheckDevice(device));
        }
    }
    found.summary.deviceCount = found.devices.size();

    std::shared_ptr<PavOclState> state;
    if (!std::ranges::any_of(found.devices, &PavGpuInfo::usable)) {
        SayNoGpuIsUsable();
    } else {
        PavError result = kPavError_GpuCallFailed;
        if (chosen != list.end()) state = SetUpPlatform(api, *chosen, caller, folder, result);
        if (!state && result != kPavError_NoDevice) return {};
        // Programs that lack kernels were built, so their devices stay listed, but they cannot develop.
        for (const size_t index : withPrograms) {
            found.devices[index].programStatus = state ? kProgramsBuilt : kProgramsFailed;
            if (!state) found.devices[index].usable = 0;
        }
        if (state)
            found.withdrawArrays = [state](tagPavOpenCLContext& record) { state->WithdrawArrays(record); };
    }
    found.openDevice = [state, ids](uint32_t index, std::unique_ptr<GpuDevice>& device) {
        return state ? OclSetupContext(state, ids[index], device) : kPavError_GpuCallFailed;
    };
    return found;
}

}  // namespace pav
