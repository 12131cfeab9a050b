#pragma once

#include <cstdint>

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

}  // namespace pav
