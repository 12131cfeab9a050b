#pragma once

#include "sdk/frame_output.h"
#include "sdk/frame_request.h"

namespace pav {

/// One frame from start to end, on the caller's thread and, when it is shared, one thread per device.
PavError PavGetImageCore(PavProcessRef ref, const FrameOutput& output, FrameRequest& request);

/// The two halves of developing from and into OpenCL memory. The header is the request's `inData`.
PavError PavPreProcessCore(PavProcessRef ref, FrameRequest& request, uint32_t* outSize);
PavError PavGpuMemoryCore(PavProcessRef ref, const FrameOutput& output, const void* inBuffer,
                          uint32_t inDataSize);

/// The work of an asynchronous job: a decompress-only request, in a slot and on workers of the job's own.
PavError DecompressForJob(PavProcess& process, int jobIndex, FrameSlot& slot, const FrameOutput& output,
                          FrameRequest& request);

}  // namespace pav
