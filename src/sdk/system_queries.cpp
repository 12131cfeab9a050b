/*
 * Answers host queries about the library, the GPUs and the frames of a process reference. The
 * library and GPU queries read fixed tables or what Library() holds, and need no reference. The
 * frame queries read the state that earlier work left in a context, and fail with
 * kPavError_NoFrameInfo until there is something to report.
 */
#include "sdk/system_queries.h"

#include <algorithm>

#include "core/error.h"
#include "sdk/frame_queries.h"
#include "sdk/frame_queue.h"
#include "sdk/library.h"

namespace pav {
namespace {

constexpr uint16_t kSdkVersion = PAV_SDK_VERSION;

struct DeviceTraits {
    uint32_t kind;
    int developSlots;
    PavDeviceCode code;
};

constexpr DeviceTraits kDeviceTraits[] = {
    {kPavDevice_CPU, kCpuSlots, kPavDeviceCode_Host},
    {kPavDevice_CUDA, kGpuSlots, kPavDeviceCode_DiscreteGpu},
    {kPavDevice_OpenCL, kGpuSlots, kPavDeviceCode_DiscreteGpu},
    {kPavDevice_Intel, kGpuSlots, kPavDeviceCode_Integrated},
    {kPavDevice_Reserved, kGpuSlots, kPavDeviceCode_Integrated},
    {kPavDevice_Metal, 0, kPavDeviceCode_Host},
};

// Shared by both list queries, which differ only in the conversion. A null list succeeds before
// the device kind is looked at. The list comes without a length, so the host must provide room for
// every GPU of that kind.
template <class Record, class Convert>
PavError CopyGpuList(Record* list, uint32_t deviceKind, Convert convert) {
    if (list == nullptr) return kPavError_None;
    if (deviceKind == kPavDevice_CPU) return Refuse("deviceKind(%x) has no GPU list.", deviceKind);
    if (IsUnsupportedDevice(deviceKind)) return RefuseUnsupportedDevice("deviceKind", deviceKind);
    const std::span<const PavGpuInfo> gpus = Library().GpuList(deviceKind);
    std::transform(gpus.begin(), gpus.end(), list, convert);
    return kPavError_None;
}

PavError RefuseNoFrameYet() {
    return Fail(kPavError_NoFrameInfo, "No frame has been prepared on this reference yet.");
}

}  // namespace

PavError GetSdkInfo(uint16_t* version, uint32_t* depth, uint32_t* code, uint32_t deviceKind,
                    uint32_t processType) {
    // Depth is the worker slots of the process type, plus the device's own slots if the develop
    // bit is set. A device kind that is not in the table adds nothing and leaves the host's code
    // unwritten.
    int slots = WorkerSlotsFor(processType);
    for (const DeviceTraits& traits : kDeviceTraits) {
        if (traits.kind != deviceKind) continue;
        if ((processType & kPavProcessType_Develop) != 0) slots += traits.developSlots;
        if (code != nullptr) *code = traits.code;
    }
    if (version != nullptr) *version = kSdkVersion;
    if (depth != nullptr) *depth = slots;
    return kPavError_None;
}

PavError GetGpuSystemInfo(PavGpuSystemInfo* info, uint32_t deviceKind) {
    // Tested before the pointer, so a CPU query succeeds even with a null info and writes nothing.
    if (!IsGpuDevice(deviceKind)) return kPavError_None;
    PAV_TRY(RequireArguments({{info, "info"}}));
    *info = Library().GpuSummary(deviceKind);
    return kPavError_None;
}

PavError GetGpuInfoList(PavGpuInfo* list, uint32_t deviceKind) {
    return CopyGpuList(list, deviceKind, [](const PavGpuInfo& gpu) { return gpu; });
}

PavError GetGpuInfoList(PavGpuInfoDS* list, uint32_t deviceKind) {
    return CopyGpuList(list, deviceKind, [](const PavGpuInfo& gpu) {
        PavGpuInfoDS shorter{.usable = gpu.usable};
        // Copies the whole name array, not just the text; both records give it the same 256 bytes
        // ahead of usable.
        std::copy(std::begin(gpu.name), std::end(gpu.name), shorter.name);
        return shorter;
    });
}

PavError GetWBGain(PavProcessRef ref, uint32_t* gains) {
    PAV_TRY(RequireArguments({{ref, "ref"}, {gains, "gains"}}, kPavError_InvalidParameter));
    const std::optional<Gains>& measured = ref->First().shotMemory.measuredGains;
    // The host's four values are written even when nothing was measured, so they are never left as
    // they were once the arguments pass.
    const Gains reported = measured.value_or(Gains{});
    std::copy(reported.begin(), reported.end(), gains);
    if (measured) return kPavError_None;
    return Fail(kPavError_NoFrameInfo, "No frame on this reference has gains to report.");
}

PavError GetAcesIDT(PavProcessRef ref, uint32_t* illuminant, char* name) {
    PAV_TRY(RequireArguments({{ref, "ref"}, {illuminant, "illuminant"}}, kPavError_InvalidParameter));
    // Reads the context that LastDeliveringContext picks, whereas GetWBGain reads the first one.
    const FrameSlot& slot = LastDeliveringContext(*ref).CurrentSlot();
    return slot.recordReady ? DescribeAcesIDT(slot.record.block, *illuminant, name) : RefuseNoFrameYet();
}

PavError GetColorSpace(PavProcessRef ref, PavColorSpace* colorSpace, char* name) {
    PAV_TRY(RequireArguments({{ref, "ref"}, {colorSpace, "colorSpace"}}, kPavError_InvalidParameter));
    const FrameSlot& slot = ref->First().CurrentSlot();
    if (!slot.recordReady) return RefuseNoFrameYet();
    DescribeColorSpace(slot.record.block, *colorSpace, name);
    return kPavError_None;
}

}  // namespace pav
