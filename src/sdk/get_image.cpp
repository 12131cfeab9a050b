/*
 * Carries one frame from request to output on the synchronous path. PavGetImageCore validates,
 * empties the rings, prepares a share per context and hands over to PavRunFrame, which either
 * develops a picture or delivers decoded samples. PavPreProcessCore and PavGpuMemoryCore split
 * that path for OpenCL memory: the first leaves a prepared record in the current slot of the first
 * context, and the second adds the input buffer and runs it. DecompressForJob leaves the rings
 * alone and works in the slot that its caller passes.
 */
#include "sdk/get_image.h"

#include <vector>

#include "core/error.h"
#include "sdk/validation.h"

namespace pav {
namespace {

PavError CheckRequest(PavProcessRef ref, const FrameOutput& output, FrameRequest& request) {
    PAV_TRY(RequireArguments({{ref, "ref"}, {output.buffer, "outBuffer"}, {output.written, "written"}}));
    *output.written = 0;
    // The count is zeroed before this check, so a refused request reports 0 bytes written. `ref`
    // may be read here because the null check has already returned.
    return PavValidateParams(request, ref->First().deviceKind, ref->processType);
}

// Leaves the decode handle open, because the caller still has to fetch the samples through it.
void DecodeTiles(FrameSlot& slot, DecodeWorkers& workers) {
    slot.decompression.CreateDecodeHandle(slot.record, slot.CallerData());
    slot.decompression.DecodeParts(workers.decodePools.front());
}

// Leaves the decoded frame in the context's decode buffer.
PavError DecompressFrame(PavDeviceContext& context, FrameSlot& slot) {
    DecodeWorkers& workers = context.decodeWorkers.front();
    DecodeTiles(slot, workers);
    // The samples are fetched before the handle is released. The result is asked for last, so the
    // handle is released whatever that result is.
    slot.decompression.GetDecodedData(workers.copyPool, context.decodeBuffer);
    slot.decompression.ReleaseDecodeHandle();
    slot.share.input = context.decodeBuffer.Use(0).data();
    return slot.decompression.Report();
}

PavError PavDevelopOnDevice(PavDeviceContext& context, FrameSlot& slot, const GpuOutput& output) {
    return context.gpuDeveloper ? context.gpuDeveloper->Develop(slot.share, output)
                                : DevelopSlotOnCpu(context, slot, output.buffer);
}

// One context's share of a picture, from the caller's input to the caller's output.
PavError DeviceJobThread(PavDeviceContext& context, const GpuOutput& output) {
    // Runs once for each context that takes part, and touches that context's current slot only.
    FrameSlot& slot = context.CurrentSlot();
    if (slot.record.block.decompressedInput) {
        PAV_TRY(DecompressFrame(context, slot));
    } else {
        // Host input can be advanced past its header by pointer arithmetic, which CallerData does.
        // A device object is passed on as it came, since its handle is no address to add an offset
        // to.
        const bool onHost = slot.record.resParam.inBufferType == kPavBufferType_CPU;
        slot.share.input = onHost ? slot.CallerData().data() : slot.record.inData;
    }
    return PavDevelopOnDevice(context, slot, output);
}

PavError PavRunFrame(PavProcess& process, const FrameOutput& output) {
    PavDeviceContext& first = process.First();
    FrameSlot& slot = first.CurrentSlot();
    // A picture may involve several contexts, so DeliverPicture receives the per-context work as a
    // function. Without developing, the first context alone decodes and its samples are delivered
    // as they are.
    if (slot.record.block.develop) return DeliverPicture(process, first, output, DeviceJobThread);
    DecodeTiles(slot, first.decodeWorkers.front());
    return DeliverRawSamples(slot, first.decodeWorkers.front(), first.decodeBuffer, output);
}

// Only OpenCL memory is developed in place.
PavError RequireOpenCL(const PavDeviceContext& context) {
    if (context.deviceKind == kPavDevice_OpenCL) return kPavError_None;
    return Refuse("This API is valid only for kPavDevice_OpenCL, not for the device(%x).",
                  context.deviceKind);
}

// `recordReady` alone is not enough, because PavGetImageCore sets it too. A frame that came from
// host memory, for example, has the flag but fails on its input buffer type.
bool IsPreparedForGpuMemory(PavDeviceContext& context) {
    const FrameSlot& slot = context.CurrentSlot();
    return slot.recordReady && slot.share.partCount == 1 &&
           slot.record.resParam.inBufferType == kPavBufferType_OpenCL &&
           slot.record.resParam.outBufferType == kPavBufferType_OpenCL;
}

}  // namespace

PavError PavGetImageCore(PavProcessRef ref, const FrameOutput& output, FrameRequest& request) {
    PAV_TRY(CheckRequest(ref, output, request));
    // Comes after validation, so that a refused request leaves queued frames as they are, and
    // before PrepareShares, which fills the slots anew.
    EmptyRings(*ref);

    std::vector<PavDeviceContext*> contexts;
    for (PavDeviceContext& context : ref->contexts) contexts.push_back(&context);
    // Only shared rendering uses the whole list. With three contexts, an unshared request keeps
    // the first and drops the other two.
    if (request.resParam.frameRendering != kPavFrameRendering_Shared) contexts.resize(1);
    PAV_TRY(PrepareShares(request, contexts));
    PAV_TRY(PavRunFrame(*ref, output));

    // Reached only when the frame has been delivered, since each failure above returns earlier.
    ref->First().CurrentSlot().recordReady = true;
    return kPavError_None;
}

// The request's `inData` holds the header here. The frame's data is named later, in
// PavGpuMemoryCore, which relies on the record that this call leaves behind.
PavError PavPreProcessCore(PavProcessRef ref, FrameRequest& request, uint32_t* outSize) {
    PAV_TRY(RequireArguments({{ref, "ref"}, {request.inData, "inHeaderBuffer"}, {outSize, "outSize"}}));
    PavDeviceContext& context = ref->First();
    PAV_TRY(RequireOpenCL(context));
    PAV_TRY(PavValidateParams(request, kPavDevice_OpenCL, ref->processType));

    // What passed for host memory may not for a device buffer: the decoder cannot read one.
    request.resParam.inBufferType = request.resParam.outBufferType = kPavBufferType_OpenCL;
    PAV_TRY(PavValidateParams(request, kPavDevice_OpenCL, ref->processType));

    EmptyRings(*ref);
    FrameSlot& slot = context.CurrentSlot();
    PAV_TRY(PavPrepareFrameFromHeader(request, kPavDevice_OpenCL, context.Tables(),
                                      {&slot.record, &context.shotMemory}));
    // Set only after the preparation has succeeded, because PavGpuMemoryCore takes this flag as
    // its permission to run.
    slot.recordReady = true;
    *outSize = static_cast<uint32_t>(OutputBytes(slot.record));
    return kPavError_None;
}

PavError PavGpuMemoryCore(PavProcessRef ref, const FrameOutput& output, const void* inBuffer,
                          uint32_t inDataSize) {
    PAV_TRY(RequireArguments(
        {{ref, "ref"}, {output.buffer, "outBuffer"}, {output.written, "written"}, {inBuffer, "inBuffer"}}));
    PavDeviceContext& context = ref->First();
    PAV_TRY(RequireOpenCL(context));
    *output.written = 0;
    if (!IsPreparedForGpuMemory(context)) {
        return Fail(kPavError_FrameNotReady, "PavPreProcessForGetImageWithGpuMemory has prepared no frame.");
    }

    PavFrameRecord& record = context.CurrentSlot().record;
    // The record was prepared from the header alone, so the real buffer and its size go in now.
    // The size must be checked again before the frame runs.
    record.inData = inBuffer;
    record.inDataSize = inDataSize;
    PAV_TRY(CheckInputHoldsFrame(record, 0));
    return PavRunFrame(*ref, output);
}

// `jobIndex` selects the decode workers and must be a valid index into the first context's
// `decodeWorkers`. The synchronous path uses the entry at index 0.
PavError DecompressForJob(PavProcess& process, int jobIndex, FrameSlot& slot, const FrameOutput& output,
                          FrameRequest& request) {
    PAV_TRY(CheckRequest(&process, output, request));
    PavDeviceContext& context = process.First();
    const FrameShare share = {&slot.record, &context.shotMemory};
    PAV_TRY(PavPrepareFrame(request, context.deviceKind, context.Tables(), {&share, 1}));

    // Unpacked samples go straight to the output, so the jobs never meet in the decode buffer.
    DecodeTiles(slot, context.decodeWorkers[jobIndex]);
    return DeliverRawSamples(slot, context.decodeWorkers[jobIndex], context.decodeBuffer, output);
}

}  // namespace pav
