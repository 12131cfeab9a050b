#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "PavSdk.h"
#include "support/host_request.h"

namespace pav::test {

/// What a frame call gave.
struct HostImage {
    PavError result = kPavError_None;
    Bytes bytes;         ///< as many as were written
    uint32_t width = 0;  ///< as PavGetOutImageSize has it
    uint32_t height = 0;
    uint64_t frameTag = 0;

    /// One channel of a pixel of packed 16-bit RGB.
    uint16_t At(uint32_t x, uint32_t y, uint32_t channel) const;
};

std::string LastErrorText();

/// Leaves kPlantedError, a sentence that no frame call writes, so that the next failure shows whether it
/// wrote its own.
void PlantLastError();
inline constexpr const char* kPlantedError = "outBuffer need to have at least 0 Byte.";

/// The library, initialised for as long as this lives. Throws when it cannot be.
class InitializedSdk {
public:
    explicit InitializedSdk(uint32_t deviceMask = kPavDevice_CPU);
    ~InitializedSdk() { PavTerminateSDK(); }
    InitializedSdk(const InitializedSdk&) = delete;
    InitializedSdk& operator=(const InitializedSdk&) = delete;
};

/// A process reference and the frame calls on it. Throws when it cannot be made.
class HostProcess {
public:
    explicit HostProcess(uint32_t processType = kPavProcessType_DecompressAndDevelop,
                         uint32_t device = kPavDevice_CPU, uint32_t gpuMask = 0,
                         uint32_t sizeClass = kPavSizeClass_OnDemand);
    ~HostProcess() { PavReleaseProcessRef(ref_); }
    HostProcess(const HostProcess&) = delete;
    HostProcess& operator=(const HostProcess&) = delete;

    PavProcessRef Ref() const { return ref_; }

    /// PavGetImage as it stands. `output` is host memory or a device object; `deviceInput` holds the data in
    /// a device buffer.
    PavError GetImage(const HostRequest& request, void* output, size_t size, uint32_t& written,
                      const void* deviceInput = nullptr) const;

    /// Learns the size from a first call, then develops into a buffer of exactly that size.
    HostImage GetImage(const HostRequest& request) const;

    PavError Enqueue(const HostRequest& request, uint64_t frameTag) const;
    PavError EnqueueNothing() const;
    HostImage Dequeue(size_t capacity) const;

    /// Sends the requests through the queue, tagged 1, 2, 3, ..., and drains it. Gives what every dequeue
    /// returned that was a frame or a frame's failure.
    std::vector<HostImage> RunQueue(const std::vector<HostRequest>& requests, size_t capacity) const;

private:
    PavProcessRef ref_ = nullptr;
};

}  // namespace pav::test
