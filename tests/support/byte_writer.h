#pragma once

#include <bit>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace pav::test {

using Bytes = std::vector<uint8_t>;

/// Lays out a record field by field: `out.At(12).U16(width).U16(height)`. Gaps read as zero.
class ByteWriter {
public:
    explicit ByteWriter(std::endian order = std::endian::big) : order_(order) {}

    /// Moves to an offset, growing the record when it ends before that.
    ByteWriter& At(size_t offset);

    ByteWriter& U8(uint8_t value) { return Number(value, sizeof value); }
    ByteWriter& U16(uint16_t value) { return Number(value, sizeof value); }
    ByteWriter& U32(uint32_t value) { return Number(value, sizeof value); }
    ByteWriter& U64(uint64_t value) { return Number(value, sizeof value); }
    ByteWriter& F32(float value) { return U32(std::bit_cast<uint32_t>(value)); }

    /// Every integer of an array or vector, each in its own width.
    template <typename Range>
    requires std::integral<typename Range::value_type> ByteWriter& Each(const Range& values) {
        for (const auto value : values) Number(static_cast<uint64_t>(value), sizeof value);
        return *this;
    }

    ByteWriter& Raw(std::span<const uint8_t> bytes);

    /// The characters alone, without a terminator.
    ByteWriter& Text(std::string_view text) { return Text(text, text.size()); }

    /// A field of `width` bytes: the text, cut or padded with zeros.
    ByteWriter& Text(std::string_view text, size_t width);

    size_t Position() const { return position_; }
    Bytes Done() const { return bytes_; }

private:
    ByteWriter& Number(uint64_t value, size_t width);
    void Put(uint8_t byte);

    Bytes bytes_;
    size_t position_ = 0;
    std::endian order_;
};

}  // namespace pav::test
