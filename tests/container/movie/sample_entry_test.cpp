/*
 * Parses a synthetic ORAW entry and asks it for numbers, texts and arrays by key. Its filler is a
 * ramp in which a byte holds its own offset within its box, so an expected value names its place:
 * 0x2021 was read from bytes 32 and 33. Fields with another value are poked in by the box
 * builders. The fixture joins those boxes into one entry and parses it before a test starts; the
 * later tests damage that entry or its children, or parse the codec box and its extension alone.
 */
#include "container/movie/sample_entry.h"

#include <algorithm>
#include <utility>

#include <gtest/gtest.h>

#include "container/movie/movie_testing.h"

// Keys are spelled out here, so that a slip in their names shows.
namespace pav::test {
namespace {

using KeyAndValue = std::pair<uint32_t, uint64_t>;

// Children follow the fixed part directly, from offset 90, so the ramp restarts in each child box.
Bytes Entry(const Bytes& children) {
    return SealBox("ORAW", RampRecord(90).Raw(children));
}

// Three entries from offset 44, then the extension, with all its records, from 56.
Bytes FullCodecBox() {
    // With the extension at 56, its last array begins at 96 and the box ends at 99, which leaves
    // exactly the three elements that the count at 56 + 36 announces.
    ByteWriter out = RampRecord(99);
    // Bytes 33 and 34 hold two four-bit numbers each: 0x3A answers as 3 and 10, 0x5C as 5 and 12.
    // Byte 35 holds single bits from the top, so 0x40 answers as 0 and 1.
    out.At(33).U8(0x3A).U8(0x5C).U8(0x40).At(40).U8(0x80);
    out.At(56 + 4).U8(0xC0).At(56 + 7).U8(0x01).At(56 + 36).U32(3);
    return SealBox("OMP1", out);
}

// One image area, two optical-black areas and one available area.
Bytes DisplayBox(uint16_t availableAreas = 1) {
    // An area takes eight bytes from offset 24, one list after the other: the image area at 24,
    // the optical-black areas at 32 and 40, the available area at 48. The 56 bytes are then used
    // up, so a higher count announces an area that has no room.
    const Bytes areas = SealBox("IAD1", RampRecord(56).At(16).U16(1).U16(2).U16(availableAreas));
    return SealBox("ODI1", ByteWriter().At(12).Raw(areas));
}

class SampleEntry : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(entry_.Parse(bytes_)); }

    // The leading "free" box is one that the walk must step over, and its 11 bytes put the
    // following children at odd offsets. Declared before the entry, the bytes are destroyed after
    // it.
    const Bytes bytes_ = Entry(Join({MakeBox("free", Bytes(3)), FullCodecBox(), DisplayBox()}));
    OskORAWEntry entry_;
};

TEST_F(SampleEntry, EveryNumberComesFromItsPlace) {
    const KeyAndValue expected[] = {
        // The fixed part.
        {3, 0x4F524157},
        {0x8000001, 0x2021},
        {0x8000002, 0x2223},
        {0x8000003, 0x24252627},
        {0x8000004, 0x28292A2B},
        {0x8000005, 0x3031},
        {0x8000007, 0x5253},
        {0x8000008, 0x5657},
        {0x8000009, 0x5859},
        // The codec parameters.
        {0x800800b, 0x0809},
        {0x800800c, 0x0A0B},
        {0x800800d, 0x0C0D},
        {0x800800e, 0x10111213},
        {0x800800f, 0x14151617},
        {0x8008010, 0x18191A1B},
        {0x8008011, 0x1C1D1E1F},
        {0x8008012, 32},
        {0x8008013, 3},
        {0x8008014, 10},
        {0x8008015, 5},
        {0x8008016, 12},
        {0x8008017, 0},
        {0x8008018, 1},
        {0x8008019, 0x24252627},
        {0x800801a, 1},
        {0x800801c, 44},
        {0x800801d, 45},
        // The main extension.
        {0x800801e, 0x38393A3B},
        {0x800801f, 1},
        {0x8008020, 1},
        {0x8008021, 0x40414243},
        {0x8008022, 0x44454647},
        {0x8008023, 0x48494A4B},
        {0x8008024, 0x4C4D4E4F},
        {0x8008025, 0x50515253},
        {0x8008026, 0x54555657},
        {0x8008027, 3},
        {0x8008040, 1},
        {0x8008041, 88},
        // The image areas.
        {0x800802b, 0x0C0D},
        {0x800802c, 0x0E0F},
        {0x800802d, 1},
        {0x800802e, 2},
        {0x800802f, 1},
        {0x8008031, 0x1819},
        {0x8008034, 0x1E1F},
        {0x8008035, 0x2021},
        {0x8008038, 0x2627},
        {0x800803a, 0x3031},
        {0x800803d, 0x3637},
    };
    for (const auto& [key, value] : expected) EXPECT_EQ(AskNumber(entry_, key), value) << std::hex << key;
    // Key 0 alone has no answer; it needs a box type beside it, as the next test shows with OMP1.
    for (const uint32_t key : {0, 4, 0x800000a, 0x8008029, 0x800803f, 0x8008042})
        EXPECT_FALSE(Ask(entry_, key));
}

TEST_F(SampleEntry, GivesTextsAndArrays) {
    const Bytes name = RampPart(50, 32);
    EXPECT_TRUE(std::ranges::equal(Ask(entry_, 0x8000006).value().Text(), name));
    EXPECT_EQ(BytesOf(Ask(entry_, 0, {}, FourCc("OMP1")).value()), FullCodecBox());
    EXPECT_EQ(BytesOf(Ask(entry_, 0x8008028).value()), RampPart(96, 3));
    // Entry 1 lies at 48 to 51. Its last two bytes come back exchanged, as a big-endian 16-bit
    // number does in the memory of a little-endian host.
    EXPECT_EQ(BytesOf(Ask(entry_, 0x800801b, QuorVAR::Element(1)).value()), (Bytes{48, 49, 51, 50}));

    // Element 1 is the second optical-black area, so its first number comes from offset 40,
    // 0x2829.
    const QuorVAR area = Ask(entry_, 0x800803e, QuorVAR::Element(1)).value();
    EXPECT_TRUE(area.IsArrayOf(QuorType::kU16));
    EXPECT_EQ(area.GetCount(), 4U);
    EXPECT_EQ(area.Elements().Read<uint16_t>(), 0x2829);
}

TEST_F(SampleEntry, AQuerySelectsAnEntryOfItsOwnList) {
    // Entries are four bytes apart, hence 44 + 2 * 4 = 52.
    EXPECT_EQ(AskNumber(entry_, 0x800801c, QuorVAR::Element(2)), 52U);
    EXPECT_FALSE(Ask(entry_, 0x800801c, QuorVAR::Element(3)));
    // Times four, this index is 0 in 32-bit arithmetic, so a wrapped product would pass for entry
    // 0.
    EXPECT_FALSE(Ask(entry_, 0x800801b, QuorVAR::Element(0x40000000)));
    // There is one image area, though the optical-black list has two: an index is held against the
    // list of its own key.
    EXPECT_FALSE(Ask(entry_, 0x8008031, QuorVAR::Element(1)));
}

TEST_F(SampleEntry, TheFixedPartMayBeLittleEndian) {
    // The type code spelled backwards marks the order, and the size must be little-endian with it.
    // The children keep their bytes, so the codec number still reads 0x0809 while the fixed part
    // turns from 0x2021 to 0x2120.
    const Bytes reversed =
        ByteWriter(std::endian::little).Raw(bytes_).At(0).U32(bytes_.size()).Text("WARO").Done();
    ASSERT_TRUE(entry_.Parse(reversed));
    EXPECT_EQ(AskNumber(entry_, 3), FourCc("ORAW"));
    EXPECT_EQ(AskNumber(entry_, 0x8000001), 0x2120U);
    EXPECT_EQ(AskNumber(entry_, 0x800800b), 0x0809U);
}

TEST_F(SampleEntry, RefusesMissingAndBrokenChildren) {
    const Bytes codec = FullCodecBox();
    // The short boxes miss their limit by one byte, counting the eight-byte header: 89 of 90 for
    // the entry, 43 of 44 for OMP1, 11 of 12 for ODI1 and 23 of 24 for IAD1.
    const std::pair<const char*, Bytes> cases[] = {
        {"shorter than the fixed part", MakeBox("ORAW", Bytes(81))},
        {"longer than its bytes", WithU32(bytes_, 0, bytes_.size() + 1)},
        {"no children", Entry({})},
        {"no ODI1", Entry(codec)},
        {"no OMP1", Entry(DisplayBox())},
        {"short OMP1", Entry(Join({MakeBox("OMP1", Bytes(35)), DisplayBox()}))},
        {"OMP1 beyond the entry", Entry(Join({DisplayBox(), WithU32(codec, 0, codec.size() + 1)}))},
        {"short ODI1", Entry(Join({codec, MakeBox("ODI1", Bytes(3))}))},
        {"short IAD1", Entry(Join({codec, MakeBox("ODI1", Join({Bytes(4), MakeBox("IAD1", Bytes(15))}))}))},
        {"an area too many", Entry(Join({codec, DisplayBox(2)}))},
    };
    for (const auto& [name, bytes] : cases) EXPECT_FALSE(Parses<OskORAWEntry>(bytes)) << name;
}

TEST_F(SampleEntry, AChildShorterThanItsHeaderEndsTheWalk) {
    // Such a size cannot lead to a next child. After both required boxes that does no harm, but
    // before ODI1 it hides that box and the entry is refused.
    for (uint32_t size = 0; size < 8; ++size) {
        const Bytes runt = WithU32(MakeBox("free"), 0, size);
        EXPECT_TRUE(Parses<OskORAWEntry>(Entry(Join({FullCodecBox(), DisplayBox(), runt}))));
        EXPECT_FALSE(Parses<OskORAWEntry>(Entry(Join({FullCodecBox(), runt, DisplayBox()}))));
    }
}

TEST(CodecBox, EveryAnnouncedRecordMustFit) {
    const Bytes box = FullCodecBox();
    for (size_t size = 4; size < box.size(); ++size) {
        // The size field is set to the cut length, so the box agrees with its bytes and only the
        // records inside can be what does not fit. The loop starts at 4 because the size field
        // itself takes four bytes.
        EXPECT_FALSE(Parses<OskZULCompressedVideoBox>(WithU32(Cut(box, size), 0, size))) << size;
    }
    // In 32 bits 96 + 0xFFFFFFFF is 95, which would seem to lie within the 99 bytes.
    EXPECT_FALSE(Parses<OskZULCompressedVideoBox>(WithU32(box, 56 + 36, 0xFFFFFFFF)));
}

TEST(CodecBox, AbsentRecordsOfTheExtensionTakeNoRoom) {
    // Unlike in FullCodecBox, the top bit of byte 4 is clear. The six 32-bit numbers from offset 8
    // are then left out, and the byte for key 0x8008041 moves from 32 up to 8, where 14 is stored.
    const Bytes bytes = ByteWriter().At(4).U8(0x40).At(7).U8(0x01).U8(14).At(16).Done();
    OskZULMainExtension extension;
    ASSERT_TRUE(extension.Parse(bytes));
    QuorVAR value;
    EXPECT_FALSE(extension.GetValue(0x8008021, value));
    EXPECT_FALSE(extension.GetValue(0x8008028, value));
    EXPECT_TRUE(extension.GetValue(0x8008041, value));
    EXPECT_EQ(value.ToInt(), 14);
}

}  // namespace
}  // namespace pav::test
