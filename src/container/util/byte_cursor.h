#pragma once

#include <bit>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <span>
#include <type_traits>

namespace pav {

using ByteSpan = std::span<const uint8_t>;

/// Reads outside bytes and cannot leave them.
///
/// A read that does not fit yields zero or nothing, moves to the end and marks the cursor as failed for
/// good, so a reader may take a whole record field by field and ask `Ok()` once.
class ByteCursor {
public:
    ByteCursor() = default;
    explicit ByteCursor(ByteSpan bytes, std::endian order = std::endian::big)
        : bytes_(bytes), order_(order) {}

    bool Ok() const { return ok_; }
    size_t Size() const { return bytes_.size(); }
    size_t Position() const { return position_; }
    size_t Remaining() const { return bytes_.size() - position_; }
    std::endian Order() const { return order_; }
    void SetOrder(std::endian order) { order_ = order; }

    bool Seek(uint64_t position);
    bool Skip(uint64_t count);

    /// The next `count` bytes, or none when fewer remain.
    ByteSpan Take(uint64_t count);

    /// A cursor of its own over the next `count` bytes; it starts out failed when they do not fit.
    ByteCursor Child(uint64_t count);

    template <std::integral T>
    T Read() {
        const ByteSpan bytes = Take(sizeof(T));
        std::make_unsigned_t<T> value = 0;
        for (size_t i = 0; i < bytes.size(); ++i) {
            const size_t place = order_ == std::endian::little ? i : sizeof(T) - 1 - i;
            value |= static_cast<decltype(value)>(uint64_t{bytes[i]} << (8 * place));
        }
        return static_cast<T>(value);
    }

    template <std::floating_point T>
    T Read() {
        return std::bit_cast<T>(Read<std::conditional_t<sizeof(T) == 4, uint32_t, uint64_t>>());
    }

private:
    bool Fail();

    ByteSpan bytes_;
    size_t position_ = 0;
    std::endian order_ = std::endian::big;
    bool ok_ = true;
};

}  // namespace pav
