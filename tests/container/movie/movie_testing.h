/*
 * Gives the container tests their common tools: an opened header that owns its bytes, byte
 * patterns that reveal offsets, small edits on finished bytes, and question helpers that turn a
 * refusal into an empty optional. Patterns are made first, sealed into boxes or packs by the
 * writers, then opened and asked.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <numeric>
#include <optional>
#include <utility>

#include "container/movie/box.h"
#include "container/movie/img_processing_set.h"
#include "container/movie/quor_variant.h"
#include "support/box_writer.h"
#include "support/movie_header_writer.h"

namespace pav::test {

/// An opened header together with the bytes it borrows.
class OpenedHeader {
public:
    explicit OpenedHeader(Bytes bytes)
        : bytes_(std::move(bytes)),
          set_(OskImgProcessingSet::Create(bytes_.data(), static_cast<uint32_t>(bytes_.size()))) {}

    bool Ok() const { return set_ != nullptr; }
    // Null when Create refused the bytes, so call through it only for a header that is expected to
    // parse.
    const OskImgProcessingSet* operator->() const { return set_.get(); }

private:
    // Must be declared before set_: members are initialised in this order, and Create reads
    // bytes_.
    Bytes bytes_;
    std::shared_ptr<OskImgProcessingSet> set_;
};

/// Bytes that hold the low bits of their offset, so that a field's value shows where it was read.
inline Bytes Ramp(size_t size) {
    Bytes bytes(size);
    // The counter is a byte, so it goes from 255 back to 0 and offset 256 holds 0 again.
    std::iota(bytes.begin(), bytes.end(), uint8_t{0});
    return bytes;
}

// Returns the writer, not the bytes, so that callers can overwrite fields with At or append more.
inline ByteWriter RampRecord(size_t size) {
    return ByteWriter().Raw(Ramp(size));
}

inline Bytes RampPart(size_t first, size_t count) {
    const Bytes ramp = Ramp(first + count);
    return {ramp.begin() + static_cast<ptrdiff_t>(first), ramp.end()};
}

inline Bytes WithU32(const Bytes& bytes, size_t offset, uint32_t value,
                     std::endian order = std::endian::big) {
    return ByteWriter(order).Raw(bytes).At(offset).U32(value).Done();
}

// The size must not exceed that of the bytes; it is not checked.
inline Bytes Cut(const Bytes& bytes, size_t size) {
    return {bytes.begin(), bytes.begin() + static_cast<ptrdiff_t>(size)};
}

inline Bytes BytesOf(const QuorVAR& value) {
    return {value.Bytes().begin(), value.Bytes().end()};
}

template <class Reader>
bool Parses(const Bytes& bytes) {
    return Reader().Parse(bytes);
}

/// What a reader answers; nothing when it refuses.
template <class Reader>
std::optional<QuorVAR> Ask(const Reader& reader, uint32_t key, const QuorVAR& query = {},
                           uint32_t boxType = kAnyBox) {
    QuorVAR value;
    return reader.GetValue(key, value, boxType, query) ? std::optional(value) : std::nullopt;
}

// Empty both when the reader refuses and when the value is not a number.
template <class Reader>
std::optional<uint64_t> AskNumber(const Reader& reader, uint32_t key, const QuorVAR& query = {},
                                  uint32_t boxType = kAnyBox) {
    const auto value = Ask(reader, key, query, boxType);
    return value && value->IsNumeric() ? std::optional(value->ToU64()) : std::nullopt;
}

}  // namespace pav::test
