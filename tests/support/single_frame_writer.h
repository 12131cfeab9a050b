#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <span>

#include "support/byte_writer.h"
#include "support/frame_description.h"

namespace pav::test {

/// The length of a single-frame file's header, and so the offset of its image data.
inline constexpr size_t kSingleFrameHeaderSize = 65536;

/// A single-frame raw file without image data.
Bytes WriteSingleFrameHeader(const FrameDescription& frame, std::endian order = std::endian::big);

/// A whole single-frame raw file. `data` follows the header as it is, whatever the byte order.
Bytes WriteSingleFrameFile(const FrameDescription& frame, std::span<const uint8_t> data,
                           std::endian order = std::endian::big);

}  // namespace pav::test
