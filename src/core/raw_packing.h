#pragma once

#include <cstdint>
#include <span>

#include "PavSdk.h"

namespace pav {

// Packed raw data is one stream of little-endian 32-bit words that pays no heed to rows. At 10 bits a word
// holds three samples, from bit 2 upwards; at 12 bits the samples follow each other from bit 0.

/// The bytes of the first `count` samples of such a stream; 0 for any other depth.
uint64_t PackedRawBytes(uint64_t count, uint32_t bits);

/// Unpacks `samples.size()` samples, starting with sample `first` of the stream.
/// kPavError_NotSupported for another depth, kPavError_InvalidParameter when the stream is too short.
PavError UnpackRawSamples(std::span<const uint8_t> packed, uint32_t bits, uint64_t first,
                          std::span<uint16_t> samples);

/// The zero samples that end each 10-bit row of a mosaic this wide.
uint32_t RawRowPadding(uint32_t width, uint32_t bits);

/// Packs rows of `width` samples at 10, 12 or 16 bits, with their padding. `written` receives the size
/// needed, also when the destination is too small for it.
PavError PackRawSamples(std::span<const uint16_t> source, std::span<uint8_t> destination, uint32_t width,
                        uint32_t height, uint32_t bits, uint32_t& written);

}  // namespace pav
