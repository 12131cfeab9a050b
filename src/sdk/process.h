#pragma once

#include <cstdint>
#include <deque>

#include "sdk/async_jobs.h"
#include "sdk/device_context.h"

namespace pav {

/// The queue as a whole, over the rings of all contexts.
struct QueueState {
    uint32_t frameRendering = 0;  ///< 0 until the first step
    size_t contextSelector = 0;   ///< whose turn it is, when the contexts take whole frames
    bool stepOpen = false;        ///< an enqueue still awaits its dequeue
};

}  // namespace pav

/// What a PavProcessRef points to: one context for the CPU, or one for each chosen GPU.
struct PavProcess {
    uint32_t processType = 0;
    std::deque<pav::PavDeviceContext> contexts;
    pav::QueueState queue;
    pav::AsyncJobs asyncJobs;  ///< last, so that the jobs end before the contexts

    pav::PavDeviceContext& First() { return contexts.front(); }
};

namespace pav {

PavError PavCreateProcess(PavProcessRef* ref, uint32_t useDevice, uint32_t gpuMask, uint32_t processType,
                          uint32_t sizeClass);
PavError PavResetProcess(PavProcessRef ref);
PavError PavReleaseProcess(PavProcessRef ref);

/// Drops the frames of the queue and of the last plain call; asynchronous jobs go on.
void EmptyRings(PavProcess& process);

}  // namespace pav
