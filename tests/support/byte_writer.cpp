/*
 * Writes fields at a movable position in a growing byte vector; each byte goes through Put, which
 * overwrites or extends.
 */
#include "support/byte_writer.h"

namespace pav::test {

ByteWriter& ByteWriter::At(size_t offset) {
    if (offset > bytes_.size()) bytes_.resize(offset);
    position_ = offset;
    return *this;
}

ByteWriter& ByteWriter::Raw(std::span<const uint8_t> bytes) {
    for (const uint8_t byte : bytes) Put(byte);
    return *this;
}

ByteWriter& ByteWriter::Text(std::string_view text, size_t width) {
    for (size_t i = 0; i < width; ++i) Put(i < text.size() ? text[i] : 0);
    return *this;
}

ByteWriter& ByteWriter::Number(uint64_t value, size_t width) {
    for (size_t i = 0; i < width; ++i) {
        // A big-endian 0x1234 takes place 1 first and so gives 0x12, then 0x34.
        const size_t place = order_ == std::endian::little ? i : width - 1 - i;
        Put(static_cast<uint8_t>(value >> (8 * place)));
    }
    return *this;
}

void ByteWriter::Put(uint8_t byte) {
    // Growing first guarantees that the slot at position_ - 1 exists.
    At(position_ + 1);
    bytes_[position_ - 1] = byte;
}

}  // namespace pav::test
