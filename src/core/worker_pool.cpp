/*
 * Runs jobs on parked threads together with the calling one, and single pieces of work on a thread
 * of their own. Run publishes a body under the mutex and raises the round number; each worker
 * compares that with the rounds it has served and takes one share. The last share to finish wakes
 * the dispatcher. A body must not call Run on its own pool, because the turn is held until the
 * round ends.
 */
#include "core/worker_pool.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <utility>

#include "core/error.h"

namespace pav {
namespace {

constexpr int kMostDefaultWorkers = 24;

}  // namespace

// The threads of one core share its units, so a second worker there gains little. A quota is time, which
// the scheduler may spread over any of the cores.
int DefaultWorkerCount(const ProcessorFacts& facts) {
    const int threadsPerCore = std::max(facts.threadsPerCore, 1);
    // Rounds up: 7 allowed threads at 2 per core make 4 workers. A quota of 2.5 would then lower
    // that to 3.
    int workers = (std::max(facts.allowed, 1) + threadsPerCore - 1) / threadsPerCore;
    if (facts.quota > 0) workers = std::min(workers, static_cast<int>(std::ceil(facts.quota)));
    return std::clamp(workers, 1, kMostDefaultWorkers);
}

int DefaultWorkerCount() {
    static const int workers = DefaultWorkerCount(FindProcessorFacts());
    return workers;
}

WorkerPool::WorkerPool(uint32_t count) {
    const int workers = count != 0 ? static_cast<int>(count) : DefaultWorkerCount();
    threads_.reserve(workers - 1);
    try {
        for (int worker = 1; worker < workers; ++worker) {
            threads_.emplace_back([this, worker] { WorkerLoop(worker); });
        }
    } catch (...) {
        // The destructor does not run for an object whose constructor throws, and destroying a
        // joinable thread ends the process, so the threads already started are joined here.
        Stop();
        throw;
    }
}

WorkerPool::~WorkerPool() {
    Stop();
}

void WorkerPool::Run(FunctionRef<void(int worker)> body) {
    const std::scoped_lock turn(turn_);
    {
        const std::scoped_lock lock(mutex_);
        body_ = &body;
        unfinished_ = WorkerCount();
        ++round_;
    }
    workEvent_.notify_all();
    // RunShare catches what the body throws, so this frame, to which body_ points, outlives every
    // worker's use of it.
    RunShare(0);

    std::unique_lock lock(mutex_);
    doneEvent_.wait(lock, [this] { return unfinished_ == 0; });
    if (thrown_) std::rethrow_exception(std::exchange(thrown_, nullptr));
}

void WorkerPool::ForEach(size_t count, FunctionRef<void(size_t index)> task) {
    std::atomic<size_t> next = 0;
    Run([&](int /*worker*/) {
        // A task that throws ends the loop of its worker only; the others go on taking indices.
        for (size_t index = next++; index < count; index = next++) task(index);
    });
}

void WorkerPool::WorkerLoop(int worker) {
    // Run waits for every share, so a worker is at most one round behind, and one that starts late
    // still finds its round.
    for (uint64_t served = 0;; ++served) {
        {
            std::unique_lock lock(mutex_);
            workEvent_.wait(lock, [&] { return stopping_ || round_ != served; });
            if (stopping_) return;
        }
        RunShare(worker);
    }
}

void WorkerPool::RunShare(int worker) {
    std::exception_ptr thrown;
    try {
        (*body_)(worker);
    } catch (...) {
        thrown = std::current_exception();
    }
    const std::scoped_lock lock(mutex_);
    // When several shares throw, the last to report wins. The local pointer is left empty, so the
    // worker holds no reference to the exception once the lock is released.
    if (thrown) thrown_ = std::exchange(thrown, nullptr);
    if (--unfinished_ == 0) doneEvent_.notify_one();
}

void WorkerPool::Stop() {
    {
        const std::scoped_lock lock(mutex_);
        // Set under the mutex, or a worker between its test and its sleep could miss the wake-up.
        stopping_ = true;
    }
    workEvent_.notify_all();
    for (std::thread& thread : threads_) thread.join();
}

void WorkerThread::StartWorkerThread(std::function<PavError()> work) {
    // Assigning to a thread that is still joinable would end the process. The earlier result is
    // dropped.
    Join();
    thread_ = std::thread([this, work = std::move(work)] { result_ = Guarded(work); });
}

PavError WorkerThread::Join() {
    if (thread_.joinable()) thread_.join();
    // Read after the join, so the work has finished writing it. Resetting it makes a second Join
    // return success.
    return std::exchange(result_, kPavError_None);
}

}  // namespace pav
