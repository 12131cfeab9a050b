#pragma once

#include <bit>
#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <vector>

#include "support/byte_writer.h"

// The forms that a movie-frame header is made of.

namespace pav::test {

Bytes Join(std::initializer_list<Bytes> parts);

Bytes MakeBox(std::string_view type, const Bytes& payload = {});

/// A box from a record that was laid out with offsets from the start of the box.
Bytes SealBox(std::string_view type, const ByteWriter& record);

/// The uuid box of the camera's metadata.
Bytes MakeMetadataBox(const Bytes& children);

enum class TiffType : uint16_t {
    kByte = 1,
    kAscii,
    kShort,
    kLong,
    kRational,
    kSByte,
    kUndefined,
    kSShort,
    kSLong,
    kSRational,
    kFloat,
};

struct TiffTag {
    uint16_t tag;
    TiffType type;
    std::vector<uint32_t> values;  ///< Two for each rational.
};

/// The text and its terminator.
TiffTag TextTag(uint16_t tag, std::string_view text);

/// A header, one directory and, after it, the values that do not fit their entries.
Bytes MakeTiff(const std::vector<TiffTag>& tags, std::endian order = std::endian::little);

/// A timed pack from a little-endian record that was laid out with offsets from the start of the pack.
Bytes SealPack(uint32_t id, uint16_t version, const ByteWriter& record);

/// A timed pack whose payload is a run of sub-records.
Bytes MakePack(uint32_t id, uint16_t version, const Bytes& payload);
Bytes MakeSubRecord(uint32_t tag, const Bytes& data);

/// A sub-record that holds a TIFF structure with these tags.
Bytes MakeTiffSubRecord(const std::vector<TiffTag>& tags);

}  // namespace pav::test
