#pragma once

#include <condition_variable>
#include <cstdint>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "PavSdk.h"
#include "core/function_ref.h"
#include "platform/processor.h"

namespace pav {

/// One worker per physical core that the process may run on, or as many as its CPU quota keeps busy if
/// that is fewer; at least 1 and at most 24.
int DefaultWorkerCount(const ProcessorFacts& facts);

/// The count for this process, found when it is first asked for.
int DefaultWorkerCount();

/// Workers that are made once and parked between jobs. The thread that dispatches is one of them.
class WorkerPool {
public:
    /// A count of 0 means `DefaultWorkerCount()`. Throws when a thread cannot start.
    explicit WorkerPool(uint32_t count = 0);
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    int WorkerCount() const { return static_cast<int>(threads_.size()) + 1; }

    /// Calls `body` once with each worker's index, all at the same time, and returns when all are done. What
    /// one of them throws is thrown again here. Calls from several threads take turns.
    void Run(FunctionRef<void(int worker)> body);

    /// Calls `task` with every index below `count`; a worker takes the next as soon as it is free.
    void ForEach(size_t count, FunctionRef<void(size_t index)> task);

private:
    void WorkerLoop(int worker);
    void RunShare(int worker);
    void Stop();

    std::mutex turn_;
    std::mutex mutex_;
    std::condition_variable workEvent_;
    std::condition_variable doneEvent_;
    const FunctionRef<void(int)>* body_ = nullptr;
    uint64_t round_ = 0;
    int unfinished_ = 0;
    bool stopping_ = false;
    std::exception_ptr thrown_;
    std::vector<std::thread> threads_;
};

/// One piece of work on a thread of its own, which is joined at the latest on destruction.
class WorkerThread {
public:
    WorkerThread() = default;
    ~WorkerThread() { Join(); }
    WorkerThread(const WorkerThread&) = delete;
    WorkerThread& operator=(const WorkerThread&) = delete;

    /// Joins the previous work first. Throws when the thread cannot start.
    void StartWorkerThread(std::function<PavError()> work);

    /// The result of the work, exceptions turned into codes; success when nothing was started since.
    PavError Join();

private:
    std::thread thread_;
    PavError result_ = kPavError_None;
};

}  // namespace pav
