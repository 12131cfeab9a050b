#pragma once

#include <cstdint>
#include <span>

#include "sdk/process.h"

namespace pav {

/// Reads a validated request into the newest slot of as many of `contexts` as share the frame: all of them
/// for a picture, only the first for raw samples. The slots are not yet marked ready.
PavError PrepareShares(const FrameRequest& request, std::span<PavDeviceContext* const> contexts);

/// Makes one context deliver the share in its current slot.
using ShareWork = PavError (*)(PavDeviceContext& context, const GpuOutput& output);

/// Delivers the picture in the current slot of `first`, and of the other contexts when they share it: checks
/// the output's size, runs the shares side by side, and finishes on the host what must be joined for that.
PavError DeliverPicture(PavProcess& process, PavDeviceContext& first, const FrameOutput& output,
                        ShareWork work);

/// Develops the slot on the context's CPU developer, into host memory that holds the frame.
PavError DevelopSlotOnCpu(PavDeviceContext& context, const FrameSlot& slot, void* output);

/// Hands over the raw samples of a slot whose tiles are decoded, and releases its handle.
PavError DeliverRawSamples(FrameSlot& slot, DecodeWorkers& workers, LazyBuffer& scratch,
                           const FrameOutput& output);

}  // namespace pav
