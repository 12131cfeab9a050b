/*
 * Checks how a variant converts numbers, replaces its content, and copies text into a caller's
 * buffer. Numbers are set in one width and read in another; texts hold embedded zeros, and the
 * buffers are prefilled so that each stray write is visible.
 */
#include "container/movie/quor_variant.h"

#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "container/movie/movie_testing.h"

namespace pav::test {
namespace {

using namespace std::string_view_literals;

TEST(QuorVariant, NumbersExtendTheirSignAndKeepTheirLowBits) {
    QuorVariant value;
    value.SetI8(-5);
    EXPECT_EQ(value.ToInt(), -5);
    // The sign is extended before the low bits are taken: -5 gives 0xFFFB, yet the same bits set
    // as unsigned stay 65531.
    EXPECT_EQ(value.ToU16(), 0xFFFB);
    EXPECT_EQ(value.ToU8(), 0xFB);
    value.SetU16(0xFFFB);
    EXPECT_EQ(value.ToInt(), 0xFFFB);
    value.SetU64(0x100000002);
    EXPECT_EQ(value.ToInt(), 2);
}

TEST(QuorVariant, ANewValueLeavesNothingOfTheOld) {
    QuorVariant value;
    value.SetU32(7);
    value.SetText(Bytes{'A', 0xE9, 0, 0});
    // Each byte becomes one UTF-16 unit, and the zeros at the end are kept and counted.
    EXPECT_EQ(value.Text(), std::u16string(u"A\u00E9\0\0", 4));
    EXPECT_EQ(value.GetCount(), 4U);
    EXPECT_FALSE(value.IsNumeric());
    EXPECT_EQ(value.ToInt(), 0);

    value.SetU16(9);
    // Empty text and empty arrays are ignored, so the number set before stays with its type, count
    // and size.
    value.SetText({});
    value.SetArray({}, 1, QuorType::kU8);
    EXPECT_EQ(value.Type(), QuorType::kU16);
    EXPECT_EQ(value.GetCount(), 1U);
    EXPECT_EQ(value.ElementSize(), 2U);
    EXPECT_TRUE(value.Text().empty());
}

TEST(QuorVAR, CopiesTextCutAndTerminated) {
    struct Case {
        std::string_view source;
        size_t room;
        std::string_view after;  // Six bytes that were all '?'.
        uint32_t count;
    };
    // At most room - 1 characters are copied, then a terminator, and copying stops at a zero in
    // the source, which is counted: "AB\0D" gives 3. A room of 1 leaves the buffer alone for "AB"
    // but takes the terminator of an empty text.
    const Case cases[] = {
        {"AB\0D"sv, 6, "AB\0???"sv, 3},  {"ABC"sv, 6, "ABC\0??"sv, 3}, {"ABC"sv, 4, "ABC\0??"sv, 3},
        {"ABCDEF"sv, 4, "ABC\0??"sv, 3}, {"AB"sv, 1, "??????"sv, 0},   {"AB"sv, 0, "??????"sv, 0},
        {""sv, 1, "\0?????"sv, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.source) + " into " + std::to_string(c.room));
        QuorVAR value;
        value.SetArray({reinterpret_cast<const uint8_t*>(c.source.data()), c.source.size()}, 1,
                       QuorType::kText);
        std::string buffer(6, '?');
        // Starts at 99 so that a count that is never written shows.
        uint32_t count = 99;
        EXPECT_TRUE(value.CopyText({buffer.data(), c.room}, &count));
        EXPECT_EQ(buffer, c.after);
        EXPECT_EQ(count, c.count);
    }
}

TEST(QuorVAR, CountsWithoutABufferAndRefusesOtherArrays) {
    QuorVAR value;
    value.SetArray(Bytes(40, 'A'), 1, QuorType::kText);
    uint32_t count = 0;
    // With no buffer the whole length is reported, so a caller can ask for the size first.
    EXPECT_TRUE(value.CopyText({}, &count));
    EXPECT_EQ(count, 40U);
    value.SetArray(Bytes(40, 'A'), 1, QuorType::kU8);
    EXPECT_FALSE(value.CopyText({}));
}

}  // namespace
}  // namespace pav::test
