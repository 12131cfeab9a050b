#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace pav::test {

/// What a test device says of itself. OpenCL's take only their number from this.
struct TestGpu {
    int computeMajor = 8;
    int computeMinor = 6;
    uint64_t memory = 8'000'000'000;
};

/// A test's view into the stand-in CUDA runtime or the OpenCL layer.
class GpuProbe {
public:
    /// Offers these devices from now on, at most two on OpenCL, and forgets the calls and any planned
    /// failure.
    virtual void Reset(const std::vector<TestGpu>& devices) = 0;

    /// Lets one call of `function` fail: the next, once `skipped` others have passed. What a failing call was
    /// to release is released all the same.
    virtual void FailCall(const std::string& function, int skipped = 0) = 0;

    /// Each of these returns what it has noted since it was last called.
    virtual std::vector<std::string> TakeCalls() = 0;
    virtual std::vector<std::string> TakeKernels() = 0;
    virtual std::vector<uint64_t> TakeAllocations() = 0;
    /// The calls that failed without having been told to.
    virtual std::vector<std::string> TakeMisuses() = 0;

    /// Buffers, page-locked memory, queues, programs, kernels and contexts that have not been released.
    virtual int LiveObjects() const = 0;

protected:
    ~GpuProbe() = default;
};

/// The export of both libraries.
using GetGpuProbe = GpuProbe*();
inline constexpr const char* kGetGpuProbeName = "PavTestGetGpuProbe";

}  // namespace pav::test
