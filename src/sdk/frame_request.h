#pragma once

#include <cstdint>
#include <span>

#include "core/frame_record.h"

namespace pav {

/// What a host asks of one frame, with both records converted. Nothing in it has been checked.
struct FrameRequest {
    OutputLayout layout;
    const void* inData = nullptr;
    uint32_t inDataSize = 0;
    const void* inHeaderBuffer = nullptr;  ///< with a size of 0, the metadata is read from `inData`
    uint32_t inHeaderSize = 0;
    PavDevParam devParam{};
    PavResParam resParam{};
};

/// Where a caller wants a frame.
struct FrameOutput {
    void* buffer = nullptr;  ///< host memory or a device object
    uint32_t size = 0;
    uint32_t* written = nullptr;

    std::span<uint8_t> HostBytes() const { return {static_cast<uint8_t*>(buffer), size}; }
};

}  // namespace pav
