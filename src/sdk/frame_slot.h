#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "core/frame_record.h"
#include "core/worker_pool.h"
#include "develop_gpu/gpu_developer.h"
#include "platform/lazy_buffer.h"
#include "sdk/decompress.h"

namespace pav {

/// One place in a context's ring: a frame, or this context's share of it, and all that belongs to it.
struct FrameSlot {
    PavFrameRecord record;
    /// What the developer is handed: `record`, the uncompressed input, and the number of shares.
    GpuFrame share{&record};
    /// The record describes a frame. It stays set after delivery, for the questions about the last frame.
    bool recordReady = false;
    /// The frame is in the queue and has not been delivered.
    bool pending = false;
    uint64_t frameTag = 0;

    // Made at the queue's first use, in contexts that decompress.
    std::optional<LazyBuffer> workerInput;   ///< the copy of compressed input
    std::optional<LazyBuffer> recordBuffer;  ///< the decoded frame, or the copy of uncompressed input

    Decompression decompression;
    WorkerThread decodeThread;  ///< last, so that it ends before what it works on

    /// The frame's data in the caller's host memory.
    std::span<const uint8_t> CallerData() const {
        return std::span(static_cast<const uint8_t*>(record.inData), record.inDataSize)
            .subspan(record.dataOffset);
    }

    /// Waits for the slot's thread, closes its decode handle and forgets its frame.
    void Clear() {
        decodeThread.Join();
        decompression.Reset();
        share = {&record};
        recordReady = pending = false;
    }
};

}  // namespace pav
