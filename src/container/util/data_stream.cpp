/*
 * Reads numbers and runs of bytes one after another from a stream that is addressed by offset.
 * Every read goes through Fetch, which turns a missing stream into a count of 0. The typed reads
 * share ReadNumber, and the public position moves on only after a read succeeds.
 */
#include "container/util/data_stream.h"

#include <array>

#include "container/util/byte_cursor.h"

namespace pav {

std::shared_ptr<PavDataStream> PavDataStream::Create(std::shared_ptr<CUStream> stream) {
    return std::make_shared<PavDataStream>(std::move(stream));
}

template <class T>
bool PavDataStream::ReadNumber(T& value) {
    value = 0;
    std::array<uint8_t, sizeof(T)> bytes{};
    // With 3 bytes left, ReadU32 gets 3 of its 4 bytes and fails, yet ReadU16 can still read from
    // the same position.
    if (Fetch(bytes, position) < bytes.size()) return false;
    value = ByteCursor(bytes, bigEndian ? std::endian::big : std::endian::little).Read<T>();
    position += bytes.size();
    return true;
}

bool PavDataStream::ReadU8(uint8_t& value) {
    return ReadNumber(value);
}

bool PavDataStream::ReadU16(uint16_t& value) {
    return ReadNumber(value);
}

bool PavDataStream::ReadU32(uint32_t& value) {
    return ReadNumber(value);
}

bool PavDataStream::ReadFloat(float& value) {
    return ReadNumber(value);
}

bool PavDataStream::ReadBytes(std::span<uint8_t> destination, int64_t offset, uint64_t* counted) {
    if (destination.empty()) return false;
    const uint64_t count = Fetch(destination, offset < 0 ? position : static_cast<uint64_t>(offset));
    // On failure `counted` keeps its old value, so the result must be looked at first.
    if (count == 0) return false;
    if (counted != nullptr) *counted = count;
    position += count;
    return true;
}

uint64_t PavDataStream::Fetch(std::span<uint8_t> destination, uint64_t offset) const {
    return stream_ ? stream_->ReadAt(destination, static_cast<int64_t>(offset), SeekOrigin::kStart) : 0;
}

}  // namespace pav
