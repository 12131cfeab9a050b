/*
 * Creates, resets and releases the object behind a host's process reference. Creation checks the
 * type and device, builds one context for the CPU or one per chosen GPU, and hands out the
 * reference only once all of that has succeeded. Release goes through reset, which waits for the
 * asynchronous jobs before it empties the contexts and the queue.
 */
#include "sdk/process.h"

#include <memory>

#include "core/error.h"
#include "sdk/library.h"

namespace pav {
namespace {

// A 32-bit mask names no device past index 31, and shifting it by 32 or more would be undefined.
constexpr uint32_t kDeviceMaskBits = 32;

PavError CheckProcessType(uint32_t processType, uint32_t useDevice) {
    switch (processType) {
    case kPavProcessType_Develop:
    case kPavProcessType_DecompressAndDevelop: return kPavError_None;
    case kPavProcessType_Decompress:
    case kPavProcessType_DecompressDeep:
        if (useDevice == kPavDevice_CPU) return kPavError_None;
        return Refuse("When processType = %x, device must be CPU.", kPavProcessType_Decompress);
    case kPavProcessType_GpuMemory:
        if (useDevice != kPavDevice_CPU) return kPavError_None;
        return Refuse("When processType = %x, device must be GPU.", kPavProcessType_GpuMemory);
    default: return Refuse("Invalid processType(%08x).", processType);
    }
}

PavError CheckDevice(uint32_t useDevice, uint32_t gpuMask) {
    if ((useDevice & Library().DeviceMask()) == 0) {
        return Fail(kPavError_DeviceNotAvailable, "The device you specified is not available.");
    }
    if (IsGpuDevice(useDevice) && gpuMask == 0) {
        return Refuse("When useDevice is CUDA/OpenCL/Metal, at lease one GPU must be specified.");
    }
    return kPavError_None;
}

PavError AddContexts(PavProcess& process, uint32_t useDevice, uint32_t gpuMask, uint32_t processType,
                     uint32_t sizeClass) {
    if (IsUnsupportedDevice(useDevice)) return RefuseUnsupportedDevice("useDevice", useDevice);
    if (!IsGpuDevice(useDevice)) {
        return SetUpContext(process.contexts.emplace_back(), kPavDevice_CPU, 0, processType, sizeClass);
    }
    const uint32_t deviceCount = std::min(Library().GpuSummary(useDevice).deviceCount, kDeviceMaskBits);
    // With three devices, gpuMask 5 sets up indices 0 and 2. With two devices, gpuMask 4 matches
    // none, and the call ends in kPavError_NoDevice, so a created process has at least one context
    // for First().
    for (uint32_t index = 0; index < deviceCount; ++index) {
        if ((gpuMask >> index & 1) == 0) continue;
        PAV_TRY(SetUpContext(process.contexts.emplace_back(), useDevice, index, processType, sizeClass));
    }
    if (!process.contexts.empty()) return kPavError_None;
    return Fail(kPavError_NoDevice, "gpuMask(%08x) names no device of useDevice(%x).", gpuMask, useDevice);
}

}  // namespace

PavError PavCreateProcess(PavProcessRef* ref, uint32_t useDevice, uint32_t gpuMask, uint32_t processType,
                          uint32_t sizeClass) {
    // Cleared before any check, so a host that ignores the error finds null and not a stale
    // reference.
    if (ref != nullptr) *ref = nullptr;
    PAV_TRY(CheckProcessType(processType, useDevice));
    PAV_TRY(CheckDevice(useDevice, gpuMask));
    PAV_TRY(RequireArguments({{ref, "ref"}}, kPavError_InvalidParameter));

    auto process = std::make_unique<PavProcess>();
    const bool deep = processType == kPavProcessType_DecompressDeep;
    // The process records the deep type as plain Decompress, while the contexts still receive the
    // original value.
    process->processType = deep ? uint32_t{kPavProcessType_Decompress} : processType;
    PAV_TRY(AddContexts(*process, useDevice, gpuMask, processType, sizeClass));
    *ref = process.release();
    return kPavError_None;
}

PavError PavResetProcess(PavProcessRef ref) {
    PAV_TRY(RequireArguments({{ref, "ref"}}));
    // The wait comes first because EmptyRings resets contexts that running jobs may still use.
    PAV_TRY(ref->asyncJobs.WaitForAll());
    EmptyRings(*ref);
    return kPavError_None;
}

PavError PavReleaseProcess(PavProcessRef ref) {
    PAV_TRY(PavResetProcess(ref));
    // Takes ownership only after the reset has succeeded; the object is deleted on return.
    const std::unique_ptr<PavProcess> process(ref);
    return kPavError_None;
}

void EmptyRings(PavProcess& process) {
    for (PavDeviceContext& context : process.contexts) context.Reset();
    process.queue = {};
}

}  // namespace pav
