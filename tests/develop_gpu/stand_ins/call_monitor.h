/*
 * Declares the monitor that the CUDA runtime and the OpenCL layer report to, and that tests read
 * through GpuProbe. Notes gather until a test takes them, which also clears them.
 */
#pragma once

#include <atomic>
#include <mutex>
#include <string_view>

#include "develop_gpu/stand_ins/gpu_probe.h"

namespace pav::test {

/// The probe from the side of the library that it watches.
class CallMonitor final : public GpuProbe {
public:
    /// Notes a call; false when it is to fail.
    bool Admit(std::string_view function);
    void NoteKernel(std::string_view name);
    void NoteAllocation(uint64_t bytes);
    void NoteMisuse(std::string_view function);
    // Needs no lock, as the counter is atomic.
    void CountObjects(int change) { liveObjects_ += change; }
    std::vector<TestGpu> Devices() const;

    void Reset(const std::vector<TestGpu>& devices) override;
    void FailCall(const std::string& function, int skipped) override;
    std::vector<std::string> TakeCalls() override { return Take(calls_); }
    std::vector<std::string> TakeKernels() override { return Take(kernels_); }
    std::vector<uint64_t> TakeAllocations() override { return Take(allocations_); }
    std::vector<std::string> TakeMisuses() override { return Take(misuses_); }
    int LiveObjects() const override { return liveObjects_; }

private:
    template <class Notes>
    Notes Take(Notes& notes) {
        const std::lock_guard lock(mutex_);
        Notes taken;
        // The swap under the lock empties the record as it is read, so a note from another thread
        // is neither lost nor returned twice.
        taken.swap(notes);
        return taken;
    }

    mutable std::mutex mutex_;
    std::vector<TestGpu> devices_ = {TestGpu{}};
    // Empty while no failure is planned. Admit clears it when the failure comes due, so a plan
    // works once.
    std::string failingFunction_;
    // Has a meaning only while failingFunction_ is set.
    int callsBeforeFailure_ = 0;
    std::vector<std::string> calls_;
    std::vector<std::string> kernels_;
    std::vector<uint64_t> allocations_;
    std::vector<std::string> misuses_;
    std::atomic<int> liveObjects_ = 0;
};

CallMonitor& Monitor();

}  // namespace pav::test
