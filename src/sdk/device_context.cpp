/*
 * Works out how many steps a frame takes on a device and builds a context with a matching ring,
 * developer and decoding threads. The ring has one slot for each step with the developer and in
 * decompression, so both halves of `shape` must be set before `records` is sized.
 */
#include "sdk/device_context.h"

#include "core/error.h"
#include "platform/processor.h"
#include "sdk/library.h"

namespace pav {
namespace {

constexpr int kWorkerSlots = 3;
constexpr int kDeepWorkerSlots = 5;

// From this many processors on, three frames are decoded at a time rather than one.
constexpr int kProcessorsForDeepQueue = 13;

// The tables are copied into the context first, because the developer is created from that copy
// and `Tables` answers with it from then on.
PavError MakeGpuDeveloper(PavDeviceContext& context, uint32_t deviceIndex, uint32_t processType,
                          uint32_t sizeClass) {
    const ConversionTables& tables = context.uploadedTables.emplace(Library().tables);
    context.deviceBit = 1U << deviceIndex;
    context.shape.decodeSlots = kGpuSlots;
    return Library().gpus->CreateDeveloper(context.deviceKind,
                                           {deviceIndex, processType, sizeClass, *tables.curves, tables.luts},
                                           context.gpuDeveloper);
}

}  // namespace

int WorkerSlotsFor(uint32_t processType) {
    if ((processType & kPavProcessType_Decompress) == 0) return 0;
    // On a machine with 16 processors a GPU context that decompresses gets 4 + 5 = 9 slots, and on
    // one with 8 processors 4 + 3 = 7, unless the process type itself asks for the deep queue.
    const bool deep =
        processType == kPavProcessType_DecompressDeep || ProcessorCount() >= kProcessorsForDeepQueue;
    return deep ? kDeepWorkerSlots : kWorkerSlots;
}

const ConversionTables& PavDeviceContext::Tables() const {
    return uploadedTables ? *uploadedTables : Library().tables;
}

void PavDeviceContext::Reset() {
    // The stages running on this thread hold pointers into the slots, so it must end before they
    // are cleared.
    stepThread.Join();
    for (FrameSlot& slot : records) slot.Clear();
    ringIndex = 0;
    stepNumber = 0;
    pipelined = false;
}

PavError SetUpContext(PavDeviceContext& context, uint32_t deviceKind, uint32_t deviceIndex,
                      uint32_t processType, uint32_t sizeClass) {
    context.deviceKind = deviceKind;
    if (IsGpuDevice(deviceKind)) {
        PAV_TRY(MakeGpuDeveloper(context, deviceIndex, processType, sizeClass));
    } else if ((processType & (kPavProcessType_Develop | kPavProcessType_GpuMemory)) != 0) {
        context.cpuDeveloper.emplace();
        context.shape.decodeSlots = kCpuSlots;
    }
    context.shape.workerSlots = WorkerSlotsFor(processType);
    if (context.shape.workerSlots > 0) context.decodeWorkers.resize(kAsyncSlots);
    context.records.resize(context.shape.decodeSlots + context.shape.workerSlots);
    return kPavError_None;
}

}  // namespace pav
