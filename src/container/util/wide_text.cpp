/*
 * Widens UTF-8 and ISO 8859-1 text to UTF-16 and compares wide text without regard to case. The
 * two widening loops consume their view from the front, at least one byte a turn, so they end on
 * malformed input as well. For UTF-8, TakeCodePoint yields a valid code point or the replacement
 * character, and AppendUtf16 relies on that range.
 */
#include "container/util/wide_text.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace pav {
namespace {

constexpr char32_t kReplacementCharacter = 0xFFFD;
constexpr char32_t kHighSurrogates = 0xD800;
constexpr char32_t kLowSurrogates = 0xDC00;
constexpr char32_t kLastSurrogate = 0xDFFF;
constexpr char32_t kFirstSupplementary = 0x10000;
constexpr char32_t kLastCodePoint = 0x10FFFF;

struct Utf8Form {
    uint8_t leadMask;
    uint8_t leadBits;
    int continuationBytes;
    char32_t smallest;  // Anything less has a shorter form, and this one is then ill-formed.
};

constexpr std::array<Utf8Form, 4> kUtf8Forms = {{
    {0x80, 0x00, 0, 0},
    {0xE0, 0xC0, 1, 0x80},
    {0xF0, 0xE0, 2, 0x800},
    {0xF8, 0xF0, 3, kFirstSupplementary},
}};

bool IsScalarValue(char32_t code) {
    return code <= kLastCodePoint && (code < kHighSurrogates || code > kLastSurrogate);
}

uint8_t TakeByte(std::string_view& text) {
    // Where char is signed, a byte from 0x80 up would be negative without this cast and would
    // widen to a wrong value.
    const auto byte = static_cast<uint8_t>(text.front());
    text.remove_prefix(1);
    return byte;
}

// The bytes E2 82 AC match the third form: the lead leaves 2, the next byte makes it 0x82 and the
// last 0x20AC.
char32_t TakeCodePoint(std::string_view& text) {
    const uint8_t lead = TakeByte(text);
    const auto form = std::find_if(kUtf8Forms.begin(), kUtf8Forms.end(),
                                   [&](const Utf8Form& f) { return (lead & f.leadMask) == f.leadBits; });
    if (form == kUtf8Forms.end()) return kReplacementCharacter;
    char32_t code = lead & ~form->leadMask;
    for (int i = 0; i < form->continuationBytes; ++i) {
        // The offending byte is not consumed, because it may start the next character: C3 41 gives
        // U+FFFD and then 'A'.
        if (text.empty() || (text.front() & 0xC0) != 0x80) return kReplacementCharacter;
        code = code << 6 | (TakeByte(text) & 0x3F);
    }
    // C0 AF decodes to 0x2F, which is below the 0x80 of its form, and is therefore replaced.
    return code >= form->smallest && IsScalarValue(code) ? code : kReplacementCharacter;
}

void AppendUtf16(std::u16string& wide, char32_t code) {
    if (code < kFirstSupplementary) {
        wide += static_cast<char16_t>(code);
        return;
    }
    // Leaves at most 20 bits, ten for each surrogate. U+1F600 becomes 0xF600, which splits into
    // 0x3D and 0x200 and gives D83D DE00.
    code -= kFirstSupplementary;
    wide += static_cast<char16_t>(kHighSurrogates | code >> 10);
    wide += static_cast<char16_t>(kLowSurrogates | (code & 0x3FF));
}

char16_t ToLower(char16_t c) {
    // The multiplication sign lies amid the accented capitals.
    const bool capital = (c >= u'A' && c <= u'Z') || (c >= u'\u00C0' && c <= u'\u00DE' && c != u'\u00D7');
    // Capitals lie 0x20 below their small letters in both ranges. Without the exception, the
    // multiplication sign 0xD7 would equal the division sign 0xF7.
    return capital ? static_cast<char16_t>(c + (u'a' - u'A')) : c;
}

}  // namespace

std::u16string WidenUtf8(std::string_view text) {
    std::u16string wide;
    while (!text.empty()) AppendUtf16(wide, TakeCodePoint(text));
    return wide;
}

std::u16string WidenAnsi(std::string_view text) {
    std::u16string wide;
    while (!text.empty()) wide += TakeByte(text);
    return wide;
}

bool EqualIgnoringCase(std::u16string_view a, std::u16string_view b) {
    // With both ends given, texts of different length are unequal, even if one begins with the
    // other.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](char16_t x, char16_t y) { return ToLower(x) == ToLower(y); });
}

}  // namespace pav
