#pragma once

#include <cstdint>
#include <span>

#include "container/movie/quor_variant.h"
#include "container/util/byte_cursor.h"

namespace pav {

/// One row of a record's layout: which key reads which bytes, and as what.
struct BoxField {
    enum class Kind : uint8_t {
        kU8,
        kU16,
        kU32,
        kU64,
        kBits,      ///< the bits of one byte that `extent` masks, shifted down
        kBytes,     ///< `extent` bytes as an array of u8
        kText,      ///< `extent` bytes as an array of 8-bit text
        kWideText,  ///< `extent` bytes as wide text
    };

    uint32_t key;
    uint32_t offset;
    Kind kind;
    uint32_t extent = 0;
};

/// Reads the field of `layout` that has this key. False when there is none or `record` ends before it does.
bool ReadBoxField(std::span<const BoxField> layout, uint32_t key, ByteSpan record, QuorVAR& out,
                  std::endian order = std::endian::big);

/// A field of at most 32 bits of a big-endian record; 0 when it cannot be read.
uint32_t BoxNumber(std::span<const BoxField> layout, uint32_t key, ByteSpan record);

/// Entry `index` of a list of equally long entries; no bytes when the list ends before it does.
ByteSpan ListEntry(ByteSpan list, uint32_t entrySize, uint32_t index);

}  // namespace pav
