/*
 * Implements the setters and the text copy of the variant. Each setter goes through `Reset`, which
 * drops the old value completely, before it stores the new one.
 */
#include "container/movie/quor_variant.h"

#include <algorithm>
#include <array>

namespace pav {

void QuorVariant::SetText(ByteSpan text) {
    if (text.data() == nullptr) return;
    Reset(QuorType::kWideText, sizeof(char16_t), static_cast<uint32_t>(text.size()));
    text_.assign(text.begin(), text.end());
}

// `data` must not point into this same variant, since the reset releases the old bytes before the
// new ones are copied. `elementSize` must not be 0, and a trailing partial element is not counted.
void QuorVariant::SetArray(ByteSpan data, uint32_t elementSize, QuorType elementType) {
    if (data.data() == nullptr) return;
    Reset(QuorType::kArray, elementSize, static_cast<uint32_t>(data.size() / elementSize));
    elementType_ = elementType;
    bytes_.assign(data.begin(), data.end());
}

// Readers use this to tell whether a query selects an element, so an empty query means the whole
// value. Rationals are not numbers here.
bool QuorVariant::IsNumeric() const {
    using enum QuorType;
    constexpr std::array kNumericTypes = {kU8, kU16, kU32, kU64, kI8, kI16, kI32, kWord32};
    return std::ranges::find(kNumericTypes, type_) != kNumericTypes.end();
}

void QuorVariant::Reset(QuorType type, uint32_t elementSize, uint32_t count) {
    *this = QuorVariant();
    type_ = type;
    elementSize_ = elementSize;
    count_ = count;
}

QuorVAR QuorVAR::Element(uint32_t index) {
    QuorVAR query;
    query.SetU32(index);
    return query;
}

bool QuorVAR::CopyText(std::span<char> dest, uint32_t* outCount) const {
    if (!IsArrayOf(QuorType::kText)) return false;
    const ByteSpan text = Bytes();
    const size_t firstZero = std::ranges::find(text, 0) - text.begin();
    // Includes the text's own zero, if it has one: "ab" followed by a zero counts 3.
    size_t count = std::min(firstZero + 1, text.size());

    if (dest.data() != nullptr) {
        const size_t room = std::max<size_t>(dest.size(), 1) - 1;
        const bool cut = count > room;
        count = std::min(count, room);
        std::copy_n(text.begin(), count, dest.begin());
        // Text that was cut, or that has no zero within what was copied, needs one added. "abc"
        // plus its zero in a `dest` of 4 is cut to 3 characters and `dest[3]` is set; the added
        // zero is not counted.
        const bool terminate = cut ? count > 0 : count == text.size() && count < dest.size();
        if (terminate) dest[count] = '\0';
    }
    if (outCount != nullptr) *outCount = static_cast<uint32_t>(count);
    return true;
}

}  // namespace pav
