/*
 * Prepares a frame's slots for the contexts that share it and later brings their results together
 * in one output. Preparation writes to the newest slots, while delivery reads the current ones,
 * which in the queue are usually older. Sizes and offsets come from the slots' records, so a frame
 * must be prepared before it is delivered. The work of a single device is passed in as a function,
 * which lets different frame paths use the same delivery.
 */
#include "sdk/frame_output.h"

#include <vector>

#include "core/error.h"
#include "develop_cpu/host/host_finishing.h"

namespace pav {
namespace {

const PavFrameRecord& CurrentRecord(PavDeviceContext& context) {
    return context.CurrentSlot().record;
}

// The shares of a frame that is resized after joining; each knows the whole output.
bool IsJoinedOnHost(const FrameSlot& slot) {
    return slot.share.partCount > 1 && slot.record.block.hostResize;
}

// The distance from the start of a context's share to the start of the next.
uint64_t ShareBytes(PavDeviceContext& context) {
    const FrameSlot& slot = context.CurrentSlot();
    // Shares to be joined meet before their resize, as 16-bit samples, so their spacing follows
    // the developed size and not the output's.
    return IsJoinedOnHost(slot) ? DevelopedSamples(slot.record.block) * sizeof(uint16_t)
                                : OutputBytes(slot.record);
}

uint64_t AllShareBytes(PavProcess& process) {
    uint64_t bytes = 0;
    for (PavDeviceContext& context : process.contexts) bytes += ShareBytes(context);
    return bytes;
}

// One thread per device. Every thread that started is joined, and the first failure is the result.
PavError RunShares(PavProcess& process, void* buffer, ShareWork work) {
    std::vector<WorkerThread> shareThreads(process.contexts.size());
    GpuOutput output{buffer};
    for (size_t i = 0; i < shareThreads.size(); ++i) {
        PavDeviceContext& context = process.contexts[i];
        // `output` is captured by value, so the additions below do not reach a thread that has
        // already started. If the first share has 540 rows, its thread keeps row 0 and the second
        // starts at row 540.
        shareThreads[i].StartWorkerThread([&context, output, work] { return work(context, output); });
        output.offset += ShareBytes(context);
        output.firstRow += CurrentRecord(context).outHeight;
    }
    // The failure returned is the first in the order of the contexts, not in time.
    for (WorkerThread& thread : shareThreads) PAV_TRY(thread.Join());
    return kPavError_None;
}

// The shares meet in `outputBuffer`, which none of them reads.
PavError JoinAndFinish(PavProcess& process, const FrameOutput& output, ShareWork work) {
    PavDeviceContext& first = process.First();
    const std::span<uint16_t> joined =
        first.outputBuffer.Use<uint16_t>(AllShareBytes(process) / sizeof(uint16_t));
    PAV_TRY(RunShares(process, joined.data(), work));

    PavFrameRecord& whole = first.CurrentSlot().record;
    // The first share's record now has to describe the whole picture, so its height is worked out
    // from three samples per pixel: 6,220,800 samples at a width of 1920 give 1080 rows.
    whole.block.validRect.height = static_cast<uint32_t>(joined.size() / 3 / whole.block.validRect.width);
    // No device's workers serve the joined frame, which is rare enough to have threads of its own.
    WorkerPool joinWorkers;
    return FinishOnHost(whole, joined, first.decodeBuffer, output.HostBytes(), joinWorkers);
}

}  // namespace

PavError PrepareShares(const FrameRequest& request, std::span<PavDeviceContext* const> contexts) {
    // Raw samples are not split, so one context takes the whole frame.
    if (!WantsDevelopment(request.resParam)) contexts = contexts.first(1);
    std::vector<FrameShare> shares;
    for (PavDeviceContext* context : contexts) {
        FrameSlot& slot = context->NewestSlot();
        slot.share.partCount = static_cast<int>(contexts.size());
        shares.push_back({&slot.record, &context->shotMemory});
    }
    return PavPrepareFrame(request, contexts.front()->deviceKind, contexts.front()->Tables(), shares);
}

PavError DeliverPicture(PavProcess& process, PavDeviceContext& first, const FrameOutput& output,
                        ShareWork work) {
    const FrameSlot& slot = first.CurrentSlot();
    const bool shared = slot.share.partCount > 1;
    const bool joined = IsJoinedOnHost(slot);
    // The sum is right only for shares that lie side by side in the output. For joined ones it
    // would count developed samples, so the record's own output size is used.
    const uint64_t needed = shared && !joined ? AllShareBytes(process) : OutputBytes(slot.record);
    const bool hasOwnSize = slot.record.resParam.outBufferType == kPavBufferType_OpenCL_Image;
    if (needed > output.size && !hasOwnSize) return FailOutputTooSmall(needed, *output.written);

    if (joined) {
        PAV_TRY(JoinAndFinish(process, output, work));
    } else {
        PAV_TRY(shared ? RunShares(process, output.buffer, work) : work(first, {output.buffer}));
    }
    *output.written = static_cast<uint32_t>(needed);
    return kPavError_None;
}

PavError DevelopSlotOnCpu(PavDeviceContext& context, const FrameSlot& slot, void* output) {
    const PavFrameRecord& frame = slot.record;
    // The length comes from the record, so `share.input` must point to at least that many bytes.
    const std::span input(static_cast<const uint8_t*>(slot.share.input), UncompressedInputBytes(frame));
    return context.cpuDeveloper->DevelopToOutput(frame, input, context.outputBuffer, context.decodeBuffer,
                                                 {static_cast<uint8_t*>(output), OutputBytes(frame)});
}

PavError DeliverRawSamples(FrameSlot& slot, DecodeWorkers& workers, LazyBuffer& scratch,
                           const FrameOutput& output) {
    slot.decompression.GetDecodedData(workers.copyPool, scratch, output.HostBytes(), *output.written);
    // Released even after a failed copy. `Report` comes last so that it covers a failure of the
    // release as well.
    slot.decompression.ReleaseDecodeHandle();
    return slot.decompression.Report();
}

}  // namespace pav
