/*
 * Builds small TIFF files in both byte orders, parses their directory and reads tags back as whole
 * arrays or single elements. A case opens its tags through the fixture, which keeps the bytes as
 * long as the directory, or damages a sound file at a known offset. Parsing judges the header and
 * the directory, while a tag's value is held against the bytes only when it is asked for, so
 * damage to a value shows in the query and not in the parse.
 */
#include "container/movie/tiff_directory.h"

#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "container/movie/movie_testing.h"

namespace pav::test {
namespace {

using enum TiffType;

// T sets the width of the reads and may differ from the value's own type: a rational is read as
// two 32-bit numbers. The length must be a multiple of it.
template <class T>
std::vector<T> ElementsOf(const QuorVAR& value) {
    std::vector<T> elements;
    for (ByteCursor cursor = value.Elements(); cursor.Remaining() > 0;) elements.push_back(cursor.Read<T>());
    return elements;
}

class TiffDirectory : public testing::TestWithParam<std::endian> {
protected:
    void Open(const std::vector<TiffTag>& tags) {
        bytes_ = MakeTiff(tags, GetParam());
        ASSERT_TRUE(directory_.Parse(bytes_));
    }

    Bytes bytes_;
    OskTIFFIDF directory_;
};

INSTANTIATE_TEST_SUITE_P(BothOrders, TiffDirectory, testing::Values(std::endian::little, std::endian::big));

TEST_P(TiffDirectory, AnElementHasTheTypeOfItsTag) {
    struct Case {
        TiffType stored;
        QuorType type;
        int32_t value;
    };
    // The values have their top bits set where sign matters: 0xFE must stay 254 as an unsigned
    // byte, while the signed byte gives -2.
    const Case cases[] = {
        {kByte, QuorType::kU8, 0xFE},     {kUndefined, QuorType::kU8, 0xFE},
        {kSByte, QuorType::kI8, -2},      {kShort, QuorType::kU16, 0xFEDC},
        {kSShort, QuorType::kI16, -300},  {kLong, QuorType::kU32, 0x01020304},
        {kSLong, QuorType::kI32, -70000},
    };
    for (const Case& c : cases) {
        // The value under test comes second, so the element's width also decides where it is
        // found.
        Open({{5, c.stored, {1, static_cast<uint32_t>(c.value)}}});
        const QuorVAR element = Ask(directory_, 5, QuorVAR::Element(1)).value();
        EXPECT_EQ(element.Type(), c.type);
        EXPECT_EQ(element.ToInt(), c.value);
    }
}

TEST_P(TiffDirectory, ArraysComeInHostOrder) {
    Open(
        {{1, kShort, {1, 2, 3}}, {2, kSRational, {4, 5, 6, 7}}, TextTag(3, "A longer text"), {4, kLong, {}}});
    EXPECT_EQ(ElementsOf<uint16_t>(Ask(directory_, 1).value()), (std::vector<uint16_t>{1, 2, 3}));
    EXPECT_EQ(ElementsOf<uint32_t>(Ask(directory_, 2).value()), (std::vector<uint32_t>{4, 5, 6, 7}));
    // A tag with a count of 0 is still present and keeps its element type.
    EXPECT_TRUE(Ask(directory_, 4).value().IsArrayOf(QuorType::kU32));

    // Four numbers make two rationals, so element 1 is the pair 6 and 7, counted as one.
    const QuorVAR rational = Ask(directory_, 2, QuorVAR::Element(1)).value();
    EXPECT_TRUE(rational.IsArrayOf(QuorType::kSignedRational));
    EXPECT_EQ(rational.GetCount(), 1U);
    EXPECT_EQ(ElementsOf<uint32_t>(rational), (std::vector<uint32_t>{6, 7}));

    char text[20];
    ASSERT_TRUE(Ask(directory_, 3).value().CopyText(text));
    EXPECT_STREQ(text, "A longer text");
}

TEST_P(TiffDirectory, RefusesWhatItCannotGive) {
    Open({{1, kLong, {9}}, {2, kFloat, {9}}, TextTag(3, "text")});
    // An index past the end gives an empty value rather than none, unlike a tag that is absent or
    // of a type without an answer.
    EXPECT_TRUE(Ask(directory_, 1, QuorVAR::Element(3)).value().IsEmpty());
    EXPECT_FALSE(Ask(directory_, 2));
    EXPECT_FALSE(Ask(directory_, 3, QuorVAR::Element(0)));
    EXPECT_FALSE(Ask(directory_, 4));
    // Tags have 16 bits; cut to that width, 0x10001 would be tag 1, which exists.
    EXPECT_FALSE(Ask(directory_, 0x10001));
}

TEST_P(TiffDirectory, AValueMustLieInsideTheBytes) {
    // The header takes 8 bytes and the number of entries 2, so the first entry starts at 10, with
    // its count at 14 and its value offset at 18. Two longs do not fit into the entry's four
    // bytes, so that field is an offset here.
    constexpr size_t kCount = 14;
    constexpr size_t kOffset = 18;
    const Bytes sound = MakeTiff({{1, kLong, {1, 2}}}, GetParam());
    const Bytes cases[] = {
        Cut(sound, sound.size() - 1), WithU32(sound, kOffset, 0xFFFFFFFC, GetParam()),
        WithU32(sound, kCount, 0x40000001, GetParam()),  // Four bytes, in 32-bit arithmetic.
    };
    for (const Bytes& bytes : cases) {
        ASSERT_TRUE(directory_.Parse(bytes));
        EXPECT_FALSE(Ask(directory_, 1));
        EXPECT_FALSE(Ask(directory_, 1, QuorVAR::Element(0)));
    }
}

TEST_P(TiffDirectory, RefusesBrokenHeaders) {
    const Bytes sound = MakeTiff({{1, kLong, {1}}, {2, kLong, {2}}}, GetParam());
    const Bytes empty = MakeTiff({}, GetParam());
    // A directory of two entries takes 2 + 2 * 12 + 4 = 30 bytes; 0xFFFFFFF8 + 30 wraps to 22 in
    // 32 bits.
    const std::pair<const char*, Bytes> cases[] = {
        {"mark", ByteWriter().Raw(sound).At(0).Text("IM").Done()},
        {"magic", ByteWriter(GetParam()).Raw(sound).At(2).U16(43).Done()},
        {"offset that wraps", WithU32(sound, 4, 0xFFFFFFF8, GetParam())},
        {"cut link", Cut(sound, sound.size() - 1)},
        {"no room for one entry", Join({empty, Bytes(11)})},
    };
    for (const auto& [name, bytes] : cases) EXPECT_FALSE(Parses<OskTIFFIDF>(bytes)) << name;
    // Even a directory of no entries must be followed by the 12 bytes that one entry would take;
    // 11 are refused above.
    EXPECT_TRUE(Parses<OskTIFFIDF>(Join({empty, Bytes(12)})));
}

}  // namespace
}  // namespace pav::test
