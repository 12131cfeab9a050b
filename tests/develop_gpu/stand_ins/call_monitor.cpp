/*
 * Keeps the notes of the runtime side and the one failure a test can plan behind a mutex, in a
 * single monitor for the whole library. Admit is asked at the start of a call, and its answer
 * decides whether that call fails.
 */
#include "develop_gpu/stand_ins/call_monitor.h"

namespace pav::test {

bool CallMonitor::Admit(std::string_view function) {
    const std::lock_guard lock(mutex_);
    calls_.emplace_back(function);
    // Only calls of the planned function reach the countdown. With skipped = 2 it reads 2, 1, 0:
    // two calls pass and the third fails.
    if (function != failingFunction_ || callsBeforeFailure_-- > 0) return true;
    failingFunction_.clear();
    return false;
}

void CallMonitor::NoteKernel(std::string_view name) {
    const std::lock_guard lock(mutex_);
    kernels_.emplace_back(name);
}

void CallMonitor::NoteAllocation(uint64_t bytes) {
    const std::lock_guard lock(mutex_);
    allocations_.push_back(bytes);
}

void CallMonitor::NoteMisuse(std::string_view function) {
    const std::lock_guard lock(mutex_);
    misuses_.emplace_back(function);
}

std::vector<TestGpu> CallMonitor::Devices() const {
    const std::lock_guard lock(mutex_);
    return devices_;
}

void CallMonitor::Reset(const std::vector<TestGpu>& devices) {
    const std::lock_guard lock(mutex_);
    // The count of live objects is kept, since objects made earlier can still be released.
    devices_ = devices;
    failingFunction_.clear();
    calls_.clear();
    kernels_.clear();
    allocations_.clear();
    misuses_.clear();
}

void CallMonitor::FailCall(const std::string& function, int skipped) {
    const std::lock_guard lock(mutex_);
    failingFunction_ = function;
    callsBeforeFailure_ = skipped;
}

CallMonitor& Monitor() {
    static CallMonitor monitor;
    return monitor;
}

}  // namespace pav::test

extern "C" pav::test::GpuProbe* PavTestGetGpuProbe() {
    return &pav::test::Monitor();
}
