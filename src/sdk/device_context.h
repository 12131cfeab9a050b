#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <vector>

#include "core/worker_pool.h"
#include "develop_cpu/cpu_developer.h"
#include "develop_gpu/gpu_developer.h"
#include "sdk/frame_slot.h"
#include "sdk/prepare/prepare_frame.h"

namespace pav {

inline constexpr int kAsyncSlots = 3;

/// A process type and device kind as what they make of a context's ring.
struct RingShape {
    int decodeSlots = 0;  ///< steps that a frame spends with the developer
    int workerSlots = 0;  ///< steps that it spends in decompression
};

/// The steps of the developers: the CPU's one, and a GPU's upload, kernels, download and host finishing.
inline constexpr int kCpuSlots = 1;
inline constexpr int kGpuSlots = 4;

/// 0 for a process type that does not decompress.
int WorkerSlotsFor(uint32_t processType);

/// The threads that decompress for one asynchronous slot. The first set also serves the other frame paths.
struct DecodeWorkers {
    std::deque<WorkerPool> decodePools;  ///< one for each frame whose tiles may be decoded at a time
    WorkerPool copyPool;

    DecodeWorkers() { decodePools.emplace_back(kTilesPerFrame); }
};

/// Everything that frames need on one device.
struct PavDeviceContext {
    uint32_t deviceKind = 0;
    uint32_t deviceBit = 0;  ///< 0 for the CPU
    RingShape shape;

    std::optional<CpuDeveloper> cpuDeveloper;
    std::unique_ptr<GpuDeveloper> gpuDeveloper;
    /// What a GPU context uploaded when it was made; the CPU follows the library's tables.
    std::optional<ConversionTables> uploadedTables;
    ShotMemory shotMemory;

    LazyBuffer decodeBuffer{kFrameBufferBytes};  ///< the decoded frame, and after it the resized image
    LazyBuffer outputBuffer{kFrameBufferBytes};  ///< the developed image that awaits its resize
    std::deque<DecodeWorkers> decodeWorkers;     ///< kAsyncSlots sets in a context that decompresses

    std::deque<FrameSlot> records;
    size_t ringIndex = 0;     ///< the newest slot
    uint64_t stepNumber = 0;  ///< steps of the queue so far
    bool pipelined = false;   ///< the queue was used last
    WorkerThread stepThread;  ///< the device stages of the queue's latest step; last, so that it ends first

    const ConversionTables& Tables() const;

    FrameSlot& NewestSlot() { return records[ringIndex]; }

    /// The slot that leaves the queue in `steps` steps, counting the present one as 1.
    FrameSlot& SlotLeavingIn(int steps) { return records[(ringIndex + steps) % records.size()]; }

    /// The slot of the frame that was delivered last, or is about to be.
    FrameSlot& CurrentSlot() { return pipelined ? SlotLeavingIn(1) : NewestSlot(); }

    /// Empties the ring and keeps every buffer.
    void Reset();
};

/// Gives a fresh context its developer, workers and ring.
PavError SetUpContext(PavDeviceContext& context, uint32_t deviceKind, uint32_t deviceIndex,
                      uint32_t processType, uint32_t sizeClass);

}  // namespace pav
