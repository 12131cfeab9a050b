#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "PavSdk.h"
#include "develop_gpu/gpu_device.h"

namespace pav {

/// What developing asks of a GPU's memory, in bytes.
inline constexpr uint64_t kLeastGpuMemory = 2'000'000'000;

/// The devices that one interface found; none when it failed.
struct GpuBackEnd {
    PavGpuSystemInfo summary{};
    std::vector<PavGpuInfo> devices;
    /// Sets up device `index` of the list, with its queues and programs.
    std::function<PavError(uint32_t index, std::unique_ptr<GpuDevice>& device)> openDevice;
    /// Clears the arrays that this back end has put into the host's record. Empty when it has put none.
    std::function<void(tagPavOpenCLContext& caller)> withdrawArrays;
};

}  // namespace pav
