#pragma once

#include <array>
#include <cstdint>
#include <mutex>

#include "sdk/device_context.h"
#include "sdk/frame_request.h"

namespace pav {

/// The arguments of one PavGetImageAsync call.
struct AsyncCall {
    PavProcessRef ref = nullptr;
    FrameOutput output;
    FrameRequest request;
    void** userData = nullptr;
    PavAsyncCallback callback = nullptr;
};

/// The job slots of a process reference.
class AsyncJobs {
public:
    PavError Start(const AsyncCall& call);

    /// Waits for every job and its callback; meanwhile no new one starts. A callback cannot wait for itself,
    /// and gets kPavError_Internal.
    PavError WaitForAll();

private:
    struct Job {
        AsyncCall call;
        std::array<uint8_t, kExtBlockSize> extBlock{};
        FrameSlot slot;
        bool busy = false;
        std::thread::id threadId;  ///< while the job runs
        WorkerThread thread;
    };

    PavError AsyncJobThread(int index);

    std::mutex lock_;  ///< guards `waiting_`, and each job's `busy` and `threadId`
    bool waiting_ = false;
    std::array<Job, kAsyncSlots> jobs_;
};

PavError PavGetImageAsyncCore(AsyncCall& call);

}  // namespace pav
