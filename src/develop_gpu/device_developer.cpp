/*
 * Carries frames through a device, either one at a time or overlapped in a queue. A single frame
 * is copied into the first work buffer or read in place, run through its chain, and delivered to
 * host memory, a device buffer or an image. In the queue, one step uploads one frame, runs the
 * kernels of another and downloads a third, while the work buffers rotate so that each frame keeps
 * its own. The staging buffer that a step fills is emptied by FinishPipelined during the next
 * step.
 */
#include "develop_gpu/device_developer.h"

#include <algorithm>
#include <mutex>

#include "core/error.h"
#include "develop_cpu/host/host_finishing.h"
#include "develop_gpu/chains/hq_params.h"

namespace pav {
namespace {

// OpenCL leaves it undefined what an object holds that two devices write at once, so they take turns.
std::mutex sharedOutputMutex;

// Folds every failure into kPavError_Internal. Steps whose own code is to reach the caller do not
// pass through it.
PavError AsInternal(PavError result) {
    return result == kPavError_None ? kPavError_None : kPavError_Internal;
}

// Kernels read and write whole words. A CUDA pointer may lie between two; an OpenCL handle never does.
bool IsWordAligned(const void* buffer) {
    return reinterpret_cast<uintptr_t>(buffer) % sizeof(uint32_t) == 0;
}

// A CUDA kernel cannot reach the memory of another device, so every device copies the input of a shared
// frame.
bool ReadsInputInPlace(const GpuFrame& frame) {
    // Host input is never read in place. An OpenCL buffer always is, even when several devices
    // share the frame.
    const uint32_t type = frame.record->resParam.inBufferType;
    return type == kPavBufferType_OpenCL ||
           (type == kPavBufferType_CUDA && frame.partCount == 1 && IsWordAligned(frame.input));
}

DeviceMemory InputMemory(const GpuFrame& frame) {
    return {const_cast<void*>(frame.input)};
}

std::byte* HostAddress(const GpuOutput& output) {
    return static_cast<std::byte*>(output.buffer) + output.offset;
}

// Host memory suits either kind of device, but a device buffer has to belong to the device's own
// interface.
bool IsBufferOf(const GpuDevice& device, uint32_t bufferType) {
    const uint32_t own = device.Kind() == kPavDevice_CUDA ? kPavBufferType_CUDA : kPavBufferType_OpenCL;
    return bufferType == kPavBufferType_CPU || bufferType == own;
}

PavError CheckInput(const GpuDevice& device, const GpuFrame& frame) {
    constexpr std::array<uint32_t, 4> kInputTypes = {kPavDataType_TEV, kPavDataType_PAVCompressed,
                                                     kPavDataType_PAVDecompressed, kPavDataType_RGBDebayered};
    const PavResParam& resParam = frame.record->resParam;
    if (std::ranges::count(kInputTypes, resParam.inDataType) == 0) return kPavError_NotImplemented;
    if (frame.input == nullptr) return kPavError_NullPointer;
    return IsBufferOf(device, resParam.inBufferType) ? kPavError_None : kPavError_InvalidParameter;
}

// Runs one stage of a queued frame, unless there is no frame or it has failed already.
template <class Stage>
void RunStage(GpuFrame* frame, Stage&& stage) {
    if (frame == nullptr || frame->result != kPavError_None) return;
    frame->result = Guarded([&] { return stage(*frame); });
}

}  // namespace

// The members are destroyed after this body, so the buffers free their memory with this device
// current on the calling thread. `device_` is declared first and therefore goes last, after the
// buffers that point to it.
DeviceDeveloper::~DeviceDeveloper() {
    device_->Select();
}

// Does not select the device, so on CUDA it has to run on a thread where the device is already
// current.
PavError DeviceDeveloper::SetUp(const GpuContextSetup& setup) {
    const bool cuda = device_->Kind() == kPavDevice_CUDA;
    PavError uploaded = buffers_.dLensInfo.Ensure(*device_, sizeof(tagLensCorrectionInfo));
    if (uploaded == kPavError_None) uploaded = tables_.Upload(*device_, setup.curves.All(), setup.luts);
    // On CUDA a failure up to here is reported as a failed GPU call whatever its cause, while
    // OpenCL keeps the original code.
    if (uploaded != kPavError_None) return cuda ? kPavError_GpuCallFailed : uploaded;

    const ClassSizes sizes = SizesOfClass(setup.sizeClass, device_->Kind());
    // An on-demand class has sizes of zero, for which Ensure allocates nothing. Work buffers that
    // are not made here grow in StartInput when a frame first needs them.
    if (setup.processType != kPavProcessType_GpuMemory) PAV_TRY(workBuffer_[0].Ensure(*device_, sizes.image));
    return buffers_.EnsureFrameBuffers(*device_, sizes.plane, sizes.image);
}

PavError DeviceDeveloper::Develop(const GpuFrame& frame, const GpuOutput& output) {
    if (!frame.record->block.develop) return kPavError_None;
    PAV_TRY(device_->Select());
    const uint32_t type = frame.record->resParam.outBufferType;
    // Comes before IsBufferOf, which knows only host and device buffers and would refuse an image.
    if (type == kPavBufferType_OpenCL_Image) return DevelopToImage(frame, output);
    if (!IsBufferOf(*device_, type)) return kPavError_InvalidParameter;
    return type == kPavBufferType_CPU ? DevelopToHost(frame, output) : DevelopToBuffer(frame, output);
}

PavError DeviceDeveloper::DevelopToHost(const GpuFrame& frame, const GpuOutput& output) {
    const PavFrameRecord& record = *frame.record;
    PAV_TRY(DevelopInto(frame, {}));
    const size_t bytes = DevelopedBytes(record);
    // With nothing left to do on the host and no gaps between the rows, the result goes straight
    // into the caller's memory. Otherwise it is downloaded to a buffer of our own first, and
    // DeliverToHost works from there.
    if (!FinishesOnHost(record) && OutputStride(record) == OutputRowBytes(record)) {
        return AsInternal(device_->Download({HostAddress(output), bytes}, workBuffer_[0].Memory()));
    }
    const std::span<std::byte> developed = downloaded_.Use<std::byte>(bytes);
    PAV_TRY(AsInternal(device_->Download(developed, workBuffer_[0].Memory())));
    return DeliverToHost(frame, developed, output);
}

// A share of a frame is copied to its place: an OpenCL sub-buffer could not start at just any row.
PavError DeviceDeveloper::DevelopToBuffer(const GpuFrame& frame, const GpuOutput& output) {
    if (frame.partCount == 1 && IsWordAligned(output.buffer)) {
        return DevelopInto(frame, {.memory = {output.buffer}});
    }
    PAV_TRY(DevelopInto(frame, {}));
    // Taken only after the chain has run, so devices hold each other up just for the copy.
    const std::lock_guard turn(sharedOutputMutex);
    const size_t bytes = DevelopedBytes(*frame.record);
    return AsInternal(device_->Copy({output.buffer}, output.offset, workBuffer_[0].Memory(), bytes));
}

// Every share checks the room for the whole picture, so that either all write or none.
PavError DeviceDeveloper::DevelopToImage(const GpuFrame& frame, const GpuOutput& output) {
    const PavDevelopBlock& block = frame.record->block;
    const uint32_t rows = frame.partCount > 1 ? block.devSize[1] : block.validRect.height;
    const ChainTarget target = {{output.buffer}, true, output.firstRow};
    PAV_TRY(device_->CheckImage(target.memory, block.validRect.width, rows));
    std::unique_lock turn(sharedOutputMutex, std::defer_lock);
    // Here the turn lasts for the whole chain, because its kernels write the shared image
    // themselves. DevelopInto waits for them before the lock is released.
    if (frame.partCount > 1) turn.lock();
    return DevelopInto(frame, target);
}

// Nothing is left running when this returns. Without a target the result goes to the first work buffer.
PavError DeviceDeveloper::DevelopInto(const GpuFrame& frame, ChainTarget target) {
    DeviceBuffer& work = workBuffer_[0];
    // The work buffer is left out only when both ends lie in the caller's memory, that is, with a
    // target given and an input that is read in place.
    const bool needsWork = !target.memory || !ReadsInputInPlace(frame);
    const PavError started = needsWork ? StartInput(frame, work) : CheckInput(*device_, frame);
    // Waits even when the start failed, and only then looks at the results. The error of the start
    // takes precedence.
    const PavError uploaded = device_->Finish(GpuQueue::kUpload);
    PAV_TRY(started);
    PAV_TRY(AsInternal(uploaded));

    const PavError launched = Guarded([&] { return RunChain(frame, work, target); });
    // A chain that fails midway may have launched kernels that still use the caller's memory, so
    // the wait comes before its result is tested.
    const PavError finished = device_->Finish(GpuQueue::kKernels);
    PAV_TRY(launched);
    return AsInternal(finished);
}

// Sizes the work buffer for the result as well, since growing it later would lose the input.
PavError DeviceDeveloper::StartInput(const GpuFrame& frame, DeviceBuffer& work) {
    PAV_TRY(CheckInput(*device_, frame));
    const PavFrameRecord& record = *frame.record;
    const size_t inputBytes = UncompressedInputBytes(record);
    const ClassSizes sizes = SizesOfClass(SizeClassOfWidth(record.frameWidth), device_->Kind());
    // A frame 4096 wide falls in the 4K class and gets at least 74,000,000 bytes; a larger input
    // or result raises that.
    PAV_TRY(AsInternal(work.Ensure(*device_, std::max({sizes.image, inputBytes, DevelopedBytes(record)}))));

    if (ReadsInputInPlace(frame)) return kPavError_None;
    // Only a CUDA buffer gets here, one that is shared between devices or not word-aligned, since
    // the other device inputs are read in place.
    if (record.resParam.inBufferType != kPavBufferType_CPU) {
        return AsInternal(
            device_->StartCopy(GpuQueue::kUpload, work.Memory(), 0, InputMemory(frame), inputBytes));
    }
    const std::span input(static_cast<const std::byte*>(frame.input), inputBytes);
    // The copy is only started, so the caller's input has to stay valid until the upload queue has
    // been finished.
    return AsInternal(device_->StartUpload(GpuQueue::kUpload, work.Memory(), input));
}

PavError DeviceDeveloper::RunChain(const GpuFrame& frame, const DeviceBuffer& work, ChainTarget target) {
    const PavFrameRecord& record = *frame.record;
    const ClassSizes sizes = SizesOfClass(SizeClassOfWidth(record.frameWidth), device_->Kind());
    PAV_TRY(buffers_.EnsureFrameBuffers(*device_, sizes.plane, sizes.image));
    if (ReducesNoise(record)) PAV_TRY(buffers_.EnsurePyramidBuffers(*device_, sizes.image));

    const DeviceMemory input = ReadsInputInPlace(frame) ? InputMemory(frame) : work.Memory();
    // If the input was copied to the work buffer, input and target are now the same memory, and
    // the result replaces the input.
    if (!target.memory) target.memory = work.Memory();
    const PavError result = RunChainOf({*device_, tables_, buffers_, record, input, target});
    // Errors about memory keep their code, so that the caller of Develop can tell them from a
    // failure inside the chain.
    const bool fromBuffers = result == kPavError_OutOfMemory || result == kPavError_NotAllocated;
    return fromBuffers ? result : AsInternal(result);
}

PavError DeviceDeveloper::DeliverToHost(const GpuFrame& frame, std::span<const std::byte> developed,
                                        const GpuOutput& output) {
    const PavFrameRecord& record = *frame.record;
    // Decided first, so that a share which the caller still has to join skips the finishing below.
    if (record.block.hostResize && frame.partCount > 1) {
        std::ranges::copy(developed, HostAddress(output));
        return kPavError_None;
    }
    const std::span share(reinterpret_cast<uint8_t*>(HostAddress(output)), OutputBytes(record));
    if (FinishesOnHost(record)) {
        const std::span samples(reinterpret_cast<const uint16_t*>(developed.data()),
                                DevelopedSamples(record.block));
        return FinishOnHost(record, samples, resized_, share, hostWorkers_);
    }
    CopyPackedRows(record, {reinterpret_cast<const uint8_t*>(developed.data()), developed.size()}, share);
    return kPavError_None;
}

// A frame keeps its work buffer for three steps, so no two stages of a step share one. The copies are started
// before the kernels, which on OpenCL do not return until they have run.
void DeviceDeveloper::DevelopPipelined(const GpuPipelineStep& step) {
    const auto workOf = [&](uint64_t age) -> DeviceBuffer& {
        // At step 7 the upload uses buffer 1, the kernels buffer 0 and the download buffer 2. At
        // step 8 the kernels find the frame uploaded at step 7 in (8 + 3 - 1) % 3 = 1. Adding the
        // size first keeps the unsigned subtraction from wrapping at steps 0 and 1.
        return workBuffer_[(step.number + workBuffer_.size() - age) % workBuffer_.size()];
    };
    if (step.upload == nullptr && step.kernels == nullptr && step.download == nullptr) return;
    const PavError selected = device_->Select();
    // A failed selection is recorded in all three frames, and RunStage then passes over them in
    // every stage below.
    for (GpuFrame* frame : {step.upload, step.kernels, step.download}) {
        RunStage(frame, [&](const GpuFrame&) { return selected; });
    }

    RunStage(step.upload, [&](const GpuFrame& frame) { return StartInput(frame, workOf(0)); });
    RunStage(step.download, [&](const GpuFrame& frame) {
        // Step 7 fills staging buffer 1, while FinishPipelined for step 7 reads buffer 0, which
        // step 6 filled.
        return StartStaging(*frame.record, workOf(2), staging_[step.number % staging_.size()]);
    });
    // Unlike in Develop, even a lack of memory in the chain is reported as kPavError_Internal
    // here.
    RunStage(step.kernels, [&](const GpuFrame& frame) { return AsInternal(RunChain(frame, workOf(1), {})); });

    const auto finish = [&](GpuQueue queue, GpuFrame* frame) {
        if (frame == nullptr) return;
        // Waits even for a frame that has already failed, since part of its work may be running.
        // RunStage then keeps the earlier error.
        const PavError result = device_->Finish(queue);
        RunStage(frame, [&](const GpuFrame&) {
            return device_->Kind() == kPavDevice_CUDA ? AsInternal(result) : result;
        });
    };
    finish(GpuQueue::kUpload, step.upload);
    finish(GpuQueue::kDownload, step.download);
    finish(GpuQueue::kKernels, step.kernels);
}

PavError DeviceDeveloper::StartStaging(const PavFrameRecord& record, const DeviceBuffer& work,
                                       Staging& staging) {
    const size_t bytes = DevelopedBytes(record);
    if (staging.size < bytes) {
        // Frees the smaller buffer before the larger one is made. It also resets the size, so that
        // after a failed allocation the next frame tries again.
        staging = {};
        PAV_TRY(device_->AllocateStaging(bytes, staging.memory));
        staging.size = bytes;
    }
    return AsInternal(
        device_->StartDownload(GpuQueue::kDownload, {staging.memory.get(), bytes}, work.Memory()));
}

// Can run beside DevelopPipelined because it reads the other staging buffer and otherwise works
// with `resized_` and `hostWorkers_`, which the device stages do not touch.
PavError DeviceDeveloper::FinishPipelined(const GpuFrame& frame, uint64_t stepNumber,
                                          const GpuOutput& output) {
    PAV_TRY(frame.result);
    const Staging& staging = staging_[(stepNumber - 1) % staging_.size()];
    return DeliverToHost(frame, {staging.memory.get(), DevelopedBytes(*frame.record)}, output);
}

// `buffer` is written only on success.
PavError DeviceDeveloper::DeviceAllocate(void** buffer, uint32_t bytes) {
    DeviceMemory memory;
    PAV_TRY(device_->Select());
    PAV_TRY(device_->Allocate(bytes, memory));
    *buffer = memory.handle;
    return kPavError_None;
}

void DeviceDeveloper::DeviceDeallocate(void* buffer) {
    device_->Free({buffer});
}

}  // namespace pav
