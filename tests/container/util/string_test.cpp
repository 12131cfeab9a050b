/*
 * Checks how 8-bit text becomes UTF-16, how strings compare without case, and how an object
 * describes itself.
 */
#include "container/util/string.h"

#include <gtest/gtest.h>

#include "container/util/stream.h"

namespace pav {
namespace {

TEST(String, WidensEightBitText) {
    using namespace std::string_view_literals;
    // Text ends at the first zero byte, even inside a longer view. An unknown code page is read as
    // UTF-8. A sequence that breaks off gives one U+FFFD, and the character after it is kept.
    const struct {
        std::string_view bytes;
        CodePage codePage;
        std::u16string_view wide;
    } cases[] = {
        {"", CodePage::kUtf8, u""},
        {"ab\0c"sv, CodePage::kUtf8, u"ab"},
        {"\xC3\xA9\xE2\x82\xAC\xF0\x9F\x8E\xA5", CodePage::kUtf8, u"\u00E9\u20AC\U0001F3A5"},
        {"\xC3\xA9", CodePage::kAnsi, u"\u00C3\u00A9"},
        {"\xC3\xA9", CodePage{7}, u"\u00E9"},
        {"\x80x\xE2\x82y\xC3", CodePage::kUtf8, u"\uFFFDx\uFFFDy\uFFFD"},
        // An overlong "S", a surrogate, and a code past the last.
        {"\xC1\x93\xED\xA0\x80\xF4\x90\x80\x80", CodePage::kUtf8, u"\uFFFD\uFFFD\uFFFD"},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(CUString(c.bytes, c.codePage).Text() == c.wide) << "case " << &c - cases;
    }
}

TEST(String, ComparesWithoutCaseAndNeverEqualsWithoutText) {
    EXPECT_TRUE(CUString("SDPX\xC3\x89").EqualsIgnoringCase(CUString("sdpx\xC3\xA9")));
    EXPECT_FALSE(CUString("SDPX").EqualsIgnoringCase(CUString("SDP")));
    // '_' is 0x5F and differs from 0x7F only in the bit that separates small from capital letters,
    // so a comparison that merely masks this bit would call them equal.
    EXPECT_FALSE(CUString("A_").EqualsIgnoringCase(CUString("A\x7F")));

    CUString text;
    // A string without text equals nothing, not even itself or an empty text.
    EXPECT_FALSE(text.EqualsIgnoringCase(text));
    EXPECT_FALSE(CUString("").EqualsIgnoringCase(text));
    text.Assign(u"raw");
    EXPECT_TRUE(text.ToString()->EqualsIgnoringCase(CUString("RAW")));
}

TEST(Object, DescribesItselfByClassAndAddress) {
    const CUMemoryStream stream(nullptr, 0);
    const std::u16string wide = stream.ToString()->Text().value();
    const std::string text(wide.begin(), wide.end());

    EXPECT_NE(text.find("CUMemoryStream"), std::string::npos) << text;
    ASSERT_TRUE(text.ends_with(')')) << text;
    // Skipping the bracket leaves "0x" and the digits; the conversion stops at the closing
    // bracket.
    EXPECT_EQ(std::stoull(text.substr(text.find("(0x") + 1), nullptr, 16),
              reinterpret_cast<uintptr_t>(&stream));
}

}  // namespace
}  // namespace pav
