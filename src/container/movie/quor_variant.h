#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "container/util/byte_cursor.h"

namespace pav {

enum class QuorType : uint32_t {
    kEmpty = 0,  ///< as an element type: raw bytes
    kWideText = 1,
    kU8 = 2,
    kU16 = 3,
    kU32 = 4,
    kU64 = 5,
    kArray = 7,
    kText = 8,      ///< only as an element type
    kRational = 9,  ///< only as an element type: numerator and denominator
    kI8 = 10,
    kI16 = 11,
    kI32 = 12,
    kWord32 = 13,          ///< counts as a number, but no reader produces it
    kSignedRational = 14,  ///< only as an element type
};

/// One typed value: nothing, a number, a text or an array. It owns what it holds.
class QuorVariant {
public:
    void SetU8(uint8_t value) { SetNumber(QuorType::kU8, value); }
    void SetI8(int8_t value) { SetNumber(QuorType::kI8, value); }
    void SetU16(uint16_t value) { SetNumber(QuorType::kU16, value); }
    void SetI16(int16_t value) { SetNumber(QuorType::kI16, value); }
    void SetU32(uint32_t value) { SetNumber(QuorType::kU32, value); }
    void SetI32(int32_t value) { SetNumber(QuorType::kI32, value); }
    void SetU64(uint64_t value) { SetNumber(QuorType::kU64, value); }

    /// Widens every byte, zeros included, to a character. A null text changes nothing.
    void SetText(ByteSpan text);

    /// Copies elements that are already in host order. Null data changes nothing.
    void SetArray(ByteSpan data, uint32_t elementSize, QuorType elementType);

    QuorType Type() const { return type_; }
    QuorType ElementType() const { return elementType_; }
    uint32_t ElementSize() const { return elementSize_; }
    uint32_t GetCount() const { return count_; }
    bool IsEmpty() const { return type_ == QuorType::kEmpty; }
    bool IsNumeric() const;
    bool IsArray() const { return type_ == QuorType::kArray; }
    bool IsArrayOf(QuorType elementType) const { return IsArray() && elementType_ == elementType; }

    /// The number's low bits, a signed one being sign-extended first; 0 for anything but a number.
    int32_t ToInt() const { return static_cast<int32_t>(number_); }
    uint8_t ToU8() const { return static_cast<uint8_t>(number_); }
    uint16_t ToU16() const { return static_cast<uint16_t>(number_); }
    uint64_t ToU64() const { return number_; }

    const std::u16string& Text() const { return text_; }

    /// An array's bytes; none for any other value.
    ByteSpan Bytes() const { return bytes_; }
    ByteCursor Elements() const { return ByteCursor(bytes_, std::endian::native); }

private:
    template <std::integral T>
    void SetNumber(QuorType type, T value) {
        Reset(type, sizeof value, 1);
        number_ = static_cast<uint64_t>(value);  // NOLINT(bugprone-signed-char-misuse): it is a number
    }

    void Reset(QuorType type, uint32_t elementSize, uint32_t count);

    uint32_t elementSize_ = 0;
    uint32_t count_ = 0;
    QuorType type_ = QuorType::kEmpty;
    QuorType elementType_ = QuorType::kEmpty;
    uint64_t number_ = 0;
    std::u16string text_;
    std::vector<uint8_t> bytes_;
};

/// The value that the readers' `GetValue(key, out, boxType, query)` fill and are queried with.
///
/// The key is a property or a TIFF tag and `boxType` selects a child box, 0 standing for any. A numeric query
/// selects one element of an array or one entry of a list; without one, a TIFF tag yields its whole value and
/// a list its first entry.
class QuorVAR : public QuorVariant {
public:
    /// The query for element or entry `index`.
    static QuorVAR Element(uint32_t index);

    /// The element that this query selects. A negative number lies beyond every list.
    uint32_t Index() const { return static_cast<uint32_t>(ToInt()); }

    /// Copies an array of 8-bit text, cut to leave room for a terminator; a null `dest` only counts.
    /// `outCount` receives the characters copied, the text's own terminator included. False for other values.
    bool CopyText(std::span<char> dest, uint32_t* outCount = nullptr) const;
};

}  // namespace pav
