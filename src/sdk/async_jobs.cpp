/*
 * Runs decompress-only requests on a fixed set of slots, each with its own thread, and reports to
 * the host by callback. Starting a job copies the call into an idle slot; the job then decodes,
 * stores the byte count, calls back, and only after that gives the slot up. One lock orders
 * starting, finishing and waiting, but is not held while a job decodes or calls back. A call
 * without a callback is carried out synchronously instead.
 */
#include "sdk/async_jobs.h"

#include <algorithm>
#include <cstring>

#include "core/error.h"
#include "sdk/get_image.h"

namespace pav {
namespace {

// Accepts compressed input with decompressed output alone. Other requests are refused, with a
// message that depends on whether the input could only be developed.
PavError CheckDecompressOnly(const PavResParam& resParam) {
    const uint32_t in = resParam.inDataType;
    if (in == kPavDataType_PAVCompressed && resParam.outDataType == kPavDataType_PAVDecompressed) {
        return kPavError_None;
    }
    if (in == kPavDataType_TEV || in == kPavDataType_PAVDecompressed) {
        return Refuse("PavGetImageAsync cannot execute develop processing asynchronously.");
    }
    return Refuse("PavGetImageAsync can execute either decompress or develop processing asynchronously.");
}

PavError CallBack(AsyncCall& call, uint32_t written, PavError result) {
    FrameRequest& request = call.request;
    const OutputLayout& layout = request.layout;
    return call.callback(call.ref, call.output.buffer, call.output.size, written, layout.bitsPerSample,
                         layout.samplesPerPixel, layout.rowPitch, layout.SampleSequence, request.inData,
                         request.inDataSize, &request.devParam, &request.resParam, call.userData,
                         request.inHeaderBuffer, request.inHeaderSize, result);
}

}  // namespace

PavError AsyncJobs::Start(const AsyncCall& call) {
    const std::scoped_lock lock(lock_);
    auto* job = std::find_if(jobs_.begin(), jobs_.end(), [](const Job& each) { return !each.busy; });
    // While `WaitForAll` is joining, even an idle slot is refused, so no thread is started or
    // joined under its hands.
    if (job == jobs_.end() || waiting_) {
        return Fail(kPavError_AsyncSlotsBusy, "All %d asynchronous job slots are busy.",
                    static_cast<int>(jobs_.size()));
    }

    // A previous job in this slot cleared `busy` as its last act under the lock, so joining its
    // thread here cannot deadlock.
    job->thread.Join();
    job->call = call;
    job->extBlock = {};
    if (const void* block = call.request.devParam.extBlock) {
        std::memcpy(job->extBlock.data(), block, kExtBlockSize);
    }
    // The job reads the slot's copy, since the caller's block may be gone once this returns.
    // Without a block, it gets one of zeros.
    job->call.request.devParam.extBlock = job->extBlock.data();

    job->thread.StartWorkerThread(
        [this, index = static_cast<int>(job - jobs_.begin())] { return AsyncJobThread(index); });
    // The lock is still held, so even a very quick job cannot clear `busy` before it is set here.
    // A start that throws leaves the slot free.
    job->busy = true;
    return kPavError_None;
}

PavError AsyncJobs::WaitForAll() {
    std::unique_lock lock(lock_);
    // Callbacks run on the job's own thread, which would wait forever if it joined itself.
    if (std::any_of(jobs_.begin(), jobs_.end(),
                    [](const Job& job) { return job.threadId == std::this_thread::get_id(); })) {
        return Fail(kPavError_Internal, "A callback cannot reset or release its own process reference.");
    }
    waiting_ = true;
    // Each job needs the lock to finish, so joining while holding it would deadlock.
    lock.unlock();
    for (Job& job : jobs_) job.thread.Join();
    lock.lock();
    waiting_ = false;
    return kPavError_None;
}

PavError AsyncJobs::AsyncJobThread(int index) {
    Job& job = jobs_[index];
    {
        const std::scoped_lock lock(lock_);
        job.threadId = std::this_thread::get_id();
    }
    // Jobs may have been given one and the same counter, so each counts on its own and the lock orders them.
    AsyncCall& call = job.call;
    uint32_t written = 0;
    const FrameOutput output = {call.output.buffer, call.output.size,
                                call.output.written != nullptr ? &written : nullptr};
    const PavError result =
        Guarded([&] { return DecompressForJob(*call.ref, index, job.slot, output, call.request); });
    if (call.output.written != nullptr) {
        const std::scoped_lock lock(lock_);
        *call.output.written = written;
    }
    // The slot is still busy here, so a callback that starts another job gets a different slot.
    // What the callback returns does not change the job's result.
    Guarded([&] { return CallBack(call, written, result); });

    const std::scoped_lock lock(lock_);
    // This comes last because a new job would overwrite the call and the block that the callback
    // was reading.
    job.busy = false;
    job.threadId = {};
    return result;
}

PavError PavGetImageAsyncCore(AsyncCall& call) {
    if (call.callback == nullptr) return PavGetImageCore(call.ref, call.output, call.request);
    PAV_TRY(CheckDecompressOnly(call.request.resParam));
    // `ref` is checked before its job slots are reached through it.
    PAV_TRY(RequireArguments({{call.ref, "ref"}}, kPavError_Internal));
    return call.ref->asyncJobs.Start(call);
}

}  // namespace pav
