/*
 * Runs frames through a ring of slots in each context, so that decompression, device stages and
 * delivery of different frames overlap. An enqueue opens a step, moves the ring on by one slot and
 * starts the background work; a dequeue delivers the slot at the end of the ring and closes the
 * step. A frame's failure in the background stays in its slot until that frame is dequeued.
 * Contexts that share frames must move together, or the parts of one picture would come out at
 * different steps.
 */
#include "sdk/frame_queue.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "core/error.h"
#include "sdk/frame_output.h"
#include "sdk/validation.h"

namespace pav {
namespace {

bool AnyFramePending(const PavProcess& process) {
    return std::any_of(process.contexts.begin(), process.contexts.end(), [](const PavDeviceContext& context) {
        return std::any_of(context.records.begin(), context.records.end(),
                           [](const FrameSlot& slot) { return slot.pending; });
    });
}

bool TakeTurns(const PavProcess& process) {
    return process.queue.frameRendering == kPavFrameRendering_SingleDevice;
}

// The contexts that the open step moves on, `turnsAhead` turns from now when they take whole frames.
std::vector<PavDeviceContext*> StepContexts(PavProcess& process, size_t turnsAhead) {
    if (TakeTurns(process)) {
        // With two contexts and the selector at 3, the open step belongs to context 1 and the next
        // turn to context 0.
        return {&process.contexts[(process.queue.contextSelector + turnsAhead) % process.contexts.size()]};
    }
    std::vector<PavDeviceContext*> contexts;
    for (PavDeviceContext& context : process.contexts) contexts.push_back(&context);
    return contexts;
}

void CloseStep(PavProcess& process) {
    // The selector moves only if a step was open, so closing twice does not skip a context.
    if (process.queue.stepOpen && TakeTurns(process)) ++process.queue.contextSelector;
    process.queue.stepOpen = false;
}

PavError CheckFrameForQueue(PavProcess& process, FrameRequest& request) {
    PAV_TRY(PavValidateParams(request, process.First().deviceKind, process.processType));
    // Raw samples pass validation with any value, but here it decides how the devices work together.
    return process.contexts.size() > 1 ? ValidateFrameRendering(request.resParam.frameRendering)
                                       : kPavError_None;
}

void MakeQueueBuffers(PavDeviceContext& context) {
    // Such a context gets no buffers of its own, so `TakeInput` keeps the caller's pointer, and
    // the caller's data must stay in place until it has been read.
    if (context.shape.workerSlots == 0) return;
    for (FrameSlot& slot : context.records) {
        if (!slot.workerInput) slot.workerInput.emplace(kPlaneBufferBytes);
        if (!slot.recordBuffer && context.shape.decodeSlots > 0) slot.recordBuffer.emplace(kFrameBufferBytes);
    }
    // Of a frame's steps in decompression, the first opens it and the last copies it out.
    std::deque<WorkerPool>& pools = context.decodeWorkers.front().decodePools;
    while (static_cast<int>(pools.size()) < context.shape.workerSlots - 2) pools.emplace_back(kTilesPerFrame);
}

// Frees the oldest slot to be the newest. A frame in it that was never dequeued is dropped.
void AdvanceRing(PavDeviceContext& context) {
    // Coming from another frame path, the ring starts afresh. `Reset` clears `pipelined`, so the
    // flag must be set after it.
    if (!context.pipelined) context.Reset();
    context.stepThread.Join();
    context.pipelined = true;
    // In a ring of 7 a frame becomes the current slot after six more steps; in a ring of 1 it is
    // current at once.
    context.ringIndex = (context.ringIndex + 1) % context.records.size();
    ++context.stepNumber;
    context.NewestSlot().Clear();
}

std::span<const uint8_t> CopyInto(LazyBuffer& buffer, std::span<const uint8_t> bytes) {
    const std::span<uint8_t> copy = buffer.Use(bytes.size());
    std::copy(bytes.begin(), bytes.end(), copy.begin());
    return copy;
}

// A picture's frame goes all the way into the slot's buffer; raw samples wait in the decoder for the buffer
// that the dequeue brings. A failure stays with the slot until then.
void DecompressThread(FrameSlot& slot, std::span<const uint8_t> data, WorkerPool& decodePool,
                      WorkerPool& copyPool) {
    slot.decompression.CreateDecodeHandle(slot.record, data);
    slot.decompression.DecodeParts(decodePool);
    // The handle stays open for raw samples, and `DeliverRawSamples` releases it at the dequeue.
    if (!slot.record.block.develop) return;
    slot.decompression.GetDecodedData(copyPool, *slot.recordBuffer);
    slot.decompression.ReleaseDecodeHandle();
}

void DecompressFrameThreaded(PavDeviceContext& context, FrameSlot& slot) {
    DecodeWorkers& workers = context.decodeWorkers.front();
    // With three pools, steps 7, 8 and 9 use pools 1, 2 and 0, so frames decoded at the same time
    // do not compete for one pool.
    WorkerPool& decodePool = workers.decodePools[context.stepNumber % workers.decodePools.size()];
    // Copied before the thread starts, because the enqueue returns while decoding still goes on
    // and the caller may then reuse its memory.
    const std::span<const uint8_t> data = CopyInto(*slot.workerInput, slot.CallerData());
    // Takes the buffer's address before anything is decoded into it. This relies on the later
    // `Use` in the decoding thread starting at the same address.
    if (slot.record.block.develop) slot.share.input = slot.recordBuffer->Use(0).data();

    slot.decodeThread.StartWorkerThread([&slot, &workers, &decodePool, data] {
        DecompressThread(slot, data, decodePool, workers.copyPool);
        return kPavError_None;
    });
}

PavError TakeInput(PavDeviceContext& context, FrameSlot& slot, uint32_t inHeaderSize) {
    const std::span<const uint8_t> data = slot.CallerData();
    if (slot.record.block.decompressedInput) {
        if (data.size() > slot.workerInput->Capacity()) {
            return RefuseInputSize(slot.record.inDataSize, inHeaderSize);
        }
        DecompressFrameThreaded(context, slot);
    } else if (slot.recordBuffer) {
        // Bytes beyond the frame are left behind. `data` must hold at least the frame's size,
        // since `first` does not check it.
        slot.share.input =
            CopyInto(*slot.recordBuffer, data.first(UncompressedInputBytes(slot.record))).data();
    } else {
        slot.share.input = data.data();
    }
    return kPavError_None;
}

PavError PutFrame(const FrameRequest& request, uint64_t frameTag,
                  std::span<PavDeviceContext* const> contexts) {
    PAV_TRY(PrepareShares(request, contexts));
    // For raw samples this leaves one context. The others have moved their rings too, but their
    // newest slot stays empty.
    contexts = contexts.first(contexts.front()->NewestSlot().share.partCount);
    for (PavDeviceContext* context : contexts) {
        PAV_TRY(TakeInput(*context, context->NewestSlot(), request.inHeaderSize));
    }
    // A separate loop, so that no slot is marked pending until every context has accepted its
    // input.
    for (PavDeviceContext* context : contexts) {
        FrameSlot& slot = context->NewestSlot();
        slot.frameTag = frameTag;
        slot.recordReady = slot.pending = true;
    }
    return kPavError_None;
}

GpuFrame* FrameForDevice(FrameSlot& slot) {
    // A null frame leaves that stage idle for this step. Raw samples have no work on the device.
    return slot.pending && slot.record.block.develop ? &slot.share : nullptr;
}

// A stage that did not run fails its frame, or a later step would deliver what an earlier frame left behind.
void FailUnlessRun(const GpuPipelineStep& step, PavError result) {
    for (GpuFrame* frame : {step.upload, step.kernels, step.download}) {
        // An earlier failure is kept, and a `result` of no error changes nothing.
        if (frame != nullptr && frame->result == kPavError_None) frame->result = result;
    }
}

void StartDeviceStages(PavDeviceContext& context) {
    // Counted from the exit of the ring: upload at 4, kernels at 3, download at 2, and the host's
    // finishing at 1 in the dequeue. In a ring of 7 the frame uploaded now was therefore enqueued
    // three steps ago and has had that time to decode.
    FrameSlot& arriving = context.SlotLeavingIn(kGpuSlots);
    const GpuPipelineStep step = {.upload = FrameForDevice(arriving),
                                  .kernels = FrameForDevice(context.SlotLeavingIn(3)),
                                  .download = FrameForDevice(context.SlotLeavingIn(2)),
                                  .number = context.stepNumber};
    const auto runStages = [&context, &arriving, step] {
        // Waiting here, on the step's own thread, keeps a slow decode from holding up the enqueue.
        arriving.decodeThread.Join();
        if (step.upload != nullptr && arriving.decompression.Failed()) {
            step.upload->result = kPavError_Internal;
        }
        const PavError result = Guarded([&] {
            context.gpuDeveloper->DevelopPipelined(step);
            return kPavError_None;
        });
        FailUnlessRun(step, result);
        return result;
    };
    const PavError started = Guarded([&] {
        context.stepThread.StartWorkerThread(runStages);
        return kPavError_None;
    });
    // If the thread could not start, none of the stages ran, and their frames must not pass for
    // finished.
    if (started != kPavError_None) FailUnlessRun(step, started);
}

// One context's share of the picture at the end of the queue.
PavError DequeueJobThread(PavDeviceContext& context, const GpuOutput& output) {
    FrameSlot& slot = context.CurrentSlot();
    slot.decodeThread.Join();
    // Asked before the share's result, because a failed decode also marks the share with a general
    // error, and the decoder's message says more.
    PAV_TRY(slot.decompression.Report());
    PAV_TRY(slot.share.result);
    return context.gpuDeveloper
               ? context.gpuDeveloper->FinishPipelined(slot.share, context.stepNumber, output)
               : DevelopSlotOnCpu(context, slot, output.buffer);
}

PavError DeliverOldest(PavProcess& process, PavDeviceContext& first, const FrameOutput& output) {
    FrameSlot& slot = first.CurrentSlot();
    if (slot.record.block.develop) return DeliverPicture(process, first, output, DequeueJobThread);
    slot.decodeThread.Join();
    return DeliverRawSamples(slot, first.decodeWorkers.front(), first.decodeBuffer, output);
}

}  // namespace

PavError PavEnqueueCore(PavProcessRef ref, FrameRequest& request, uint64_t frameTag) {
    PAV_TRY(RequireArguments({{ref, "ref"}}));
    if (request.resParam.inBufferType != kPavBufferType_CPU ||
        request.resParam.outBufferType != kPavBufferType_CPU) {
        return Refuse(
            "This API is valid when both of PavResParam::in/outBufferType are kPavBufferType_CPU. "
            "Use PavGetImage() instead.");
    }
    // Without input the step still moves the ring, with an empty slot, which is how the last
    // frames reach the end.
    const bool draining = request.inData == nullptr;
    if (!draining) PAV_TRY(CheckFrameForQueue(*ref, request));

    CloseStep(*ref);
    // The way devices work together may change only while the queue is empty, since pending frames
    // were placed in the rings under the old one.
    if (!AnyFramePending(*ref)) ref->queue.frameRendering = request.resParam.frameRendering;
    const std::vector<PavDeviceContext*> contexts = StepContexts(*ref, 0);
    // Done before the step is taken, so a failure to make the buffers leaves the rings where they
    // were.
    for (PavDeviceContext* context : contexts) MakeQueueBuffers(*context);

    // From here on the step is taken, whatever becomes of the new frame, so that the rings stay in step.
    ref->queue.stepOpen = true;
    for (PavDeviceContext* context : contexts) AdvanceRing(*context);
    const PavError result =
        draining ? kPavError_None : Guarded([&] { return PutFrame(request, frameTag, contexts); });
    for (PavDeviceContext* context : contexts) {
        if (result != kPavError_None) context->NewestSlot().Clear();
        // Runs even when the new frame was refused, because older frames in the ring still need
        // their stages.
        if (context->gpuDeveloper) StartDeviceStages(*context);
    }
    return result;
}

PavError PavDequeueCore(PavProcessRef ref, const FrameOutput& output, uint64_t* frameTag) {
    PAV_TRY(RequireArguments({{ref, "ref"}}, kPavError_InvalidParameter));
    PAV_TRY(RequireArguments({{output.written, "written"}}));
    *output.written = 0;
    if (frameTag != nullptr) *frameTag = 0;
    if (ref->contexts.size() > 1 && !TakeTurns(*ref) &&
        ref->queue.frameRendering != kPavFrameRendering_Shared) {
        return Refuse("PavDequeueImage needs a PavEnqueueImage first on a reference of several devices.");
    }
    const PavError nothingDue = AnyFramePending(*ref) ? kPavError_FrameNotReady : kPavError_QueueEmpty;
    // One step allows one delivery: a second dequeue without an enqueue between them ends here.
    if (!ref->queue.stepOpen) return nothingDue;

    // Taking turns, the context that moves next is the one that has had longest for its last step.
    const std::vector<PavDeviceContext*> contexts = StepContexts(*ref, 1);
    PavDeviceContext& first = *contexts.front();
    const bool due = first.CurrentSlot().pending;
    // A missing buffer returns with the step still open and the frame still pending, so the caller
    // can try again.
    if (due) PAV_TRY(RequireArguments({{output.buffer, "outBuffer"}}));
    const PavError result = due ? Guarded([&] { return DeliverOldest(*ref, first, output); }) : nothingDue;
    if (result == kPavError_None && frameTag != nullptr) *frameTag = first.CurrentSlot().frameTag;

    for (PavDeviceContext* context : contexts) {
        // The join comes before the slot is changed, and happens after a failed delivery too. A
        // delivered slot keeps its record for later queries, while a failed one is cleared.
        context->stepThread.Join();
        context->CurrentSlot().pending = false;
        if (due && result != kPavError_None) context->CurrentSlot().Clear();
    }
    CloseStep(*ref);
    return result;
}

PavDeviceContext& LastDeliveringContext(PavProcess& process) {
    // Taking turns, closing the step has already moved the selector to the context that delivered,
    // so no turn is added here.
    return *StepContexts(process, 0).front();
}

}  // namespace pav
