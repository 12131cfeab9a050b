#pragma once

#include <cstdint>
#include <span>

#include "PavSdk.h"
#include "core/frame_record.h"
#include "support/byte_writer.h"
#include "support/frame_description.h"

namespace pav::test {

/// Everything that a host passes with a frame.
struct HostRequest {
    Bytes header;  ///< empty when `data` is a whole single-frame file
    Bytes data;
    OutputLayout layout = {16, 3, 0, kPavSequence_RGB};
    tagPavDevParamV10 devParam{};
    tagPavResParamV10 resParam{};
};

/// Asks for the whole image through the standard chain, as 16-bit RGB in the frame's own log gamma. Log
/// frames become single-frame files and all others movie frames, with the header apart. `inDataType` is one
/// of the three raw types; small packed data is padded to a size that the library accepts.
HostRequest MakeRequest(const FrameDescription& frame, std::span<const uint16_t> mosaic,
                        PavDataType inDataType = kPavDataType_PAVDecompressed);

/// The same for a given kind of frame.
HostRequest MakeRequest(const FrameDescription& frame, std::span<const uint16_t> mosaic,
                        PavDataType inDataType, PavFormatId format);

/// The smallest size that a host may pass packed data at, header included, after a bare header's 65536.
inline constexpr size_t kSmallestPackedFileSize = 3059712;

}  // namespace pav::test
