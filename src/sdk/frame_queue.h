#pragma once

#include <cstdint>

#include "sdk/frame_request.h"
#include "sdk/process.h"

namespace pav {

// The queue turns each context's ring by one slot per step. The enqueue that opens a step puts a frame into
// the newest slot and starts, in the background, all work that needs no buffer of the caller's: that frame's
// decompression and a GPU's three device stages. The dequeue that closes the step delivers the oldest slot.

/// A request without data advances the queue and puts nothing in.
PavError PavEnqueueCore(PavProcessRef ref, FrameRequest& request, uint64_t frameTag);

PavError PavDequeueCore(PavProcessRef ref, const FrameOutput& output, uint64_t* frameTag);

/// The context that holds the frame which was delivered last.
PavDeviceContext& LastDeliveringContext(PavProcess& process);

}  // namespace pav
