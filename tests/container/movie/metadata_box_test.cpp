/*
 * Opens metadata boxes built from hand-made children and asks them for numbers, arrays and
 * directory tags by key. Most children are ramps, whose bytes equal their offsets, so an expected
 * value such as 0x0C0D says that two bytes were read at offset 12. The fixture keeps the bytes and
 * the box together and starts from an empty box at each Open. Later tests shorten records, raise
 * their counts or break child sizes, to separate what makes the whole box fail from what merely
 * makes one record absent.
 */
#include "container/movie/metadata_box.h"

#include <utility>

#include <gtest/gtest.h>

#include "container/movie/movie_testing.h"

// Keys are spelled out here, so that a slip in their names shows.
namespace pav::test {
namespace {

// The size covers the whole box: the header is stamped over the first bytes of the ramp, and
// offsets therefore count from the box start.
Bytes RampBox(std::string_view type, size_t size) {
    return SealBox(type, RampRecord(size));
}

// The child count sits at offset 16, so the children start at 20. It is given separately from the
// children so that a test can announce a wrong number.
Bytes Octp(uint32_t count, const Bytes& children) {
    return SealBox("OCTP", RampRecord(16).U32(count).Raw(children));
}

Bytes Directory(std::string_view type, uint32_t value) {
    return MakeBox(type, MakeTiff({{272, TiffType::kLong, {value}}}));
}

class MetadataBox : public testing::Test {
protected:
    // The bytes are stored in the fixture before parsing, so they live as long as box_ does.
    // Resetting box_ matters in loops: records of the previous children must not answer for the
    // next ones.
    bool Open(std::initializer_list<Bytes> children) {
        bytes_ = MakeMetadataBox(Join(children));
        box_ = {};
        return box_.Parse(bytes_);
    }

    // The lengths are the smallest that hold what is asked, apart from THMB with one spare byte.
    // OTBO takes 12 + 2 * 20 = 52 bytes for two entries. The first OCDT is all zeros, so that
    // reading entry 0 in place of entry 1 shows.
    bool OpenEveryRecord() {
        return Open({
            SealBox("THMB", RampRecord(30).At(16).U32(5)),
            Octp(2, Join({MakeBox("OCDT", Bytes(16)), RampBox("OCDT", 24)})),
            SealBox("OTBO", RampRecord(52).At(8).U32(2)),
            RampBox("ORCV", 38),
            MakeBox("OROP", Join({RampBox("ORFB", 60), RampBox("ORMI", 12), MakeBox("OROK", {0, 0, 0, 7}),
                                  RampBox("ORCM", 51)})),
        });
    }

    Bytes bytes_;
    OskOrsanMetadataBox box_;
};

TEST_F(MetadataBox, EveryNumberComesFromItsRecord) {
    struct Case {
        uint32_t key;
        const char* record;
        uint64_t value;  // Of entry 1, where there are entries.
    };
    const Case cases[] = {
        {0x40001, "THMB", 0x0C0D},
        {0x40002, "THMB", 0x0E0F},
        {0x4000d, "THMB", 5},
        {0x4000e, "THMB", 0x1415},
        {0x40004, "OCTP", 0x0C0D0E0F},
        {0x40005, "OCTP", 2},
        {0x40006, "OCDT", 0x0C0D0E0F},
        {0x40007, "OCDT", 0x14151617},
        {0x4000b, "ORMI", 0x08090A0B},
        {0x4000c, "OROK", 7},
        {0x4000f, "OTBO", 2},
        {0x40011, "OTBO", 0x20212223},
        {0x40012, "OTBO", 0x2425262728292A2B},
        {0x40013, "OTBO", 0x2C2D2E2F30313233},
        {0x40018, "ORCM", 0x3031},
        {0x40019, "ORCM", 50},
    };
    ASSERT_TRUE(OpenEveryRecord());
    // The query picks the second entry of the OCTP and OTBO lists; records without entries answer
    // the same with it. Entry 1 of OTBO starts at 12 + 20 = 32, hence 0x20212223.
    const QuorVAR second = QuorVAR::Element(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key - 0x40000);
        EXPECT_EQ(AskNumber(box_, c.key, second), c.value);
        EXPECT_EQ(AskNumber(box_, c.key, second, FourCc(c.record)), c.value);
        // ORCV is present but holds none of these keys, so naming it must give nothing, with no
        // fallback to the right record.
        EXPECT_FALSE(Ask(box_, c.key, second, FourCc("ORCV")));
    }
    // Both lists have two entries, which makes index 2 the first one past the end.
    for (const uint32_t key : {0x40007, 0x40010, 0x40011}) EXPECT_FALSE(Ask(box_, key, QuorVAR::Element(2)));
}

TEST_F(MetadataBox, EveryArrayComesFromItsRecord) {
    struct Case {
        uint32_t key;
        QuorType type;
        Bytes bytes;
    };
    // Without a query the first entry is read. For 0x40010 that is the 20 bytes from offset 12,
    // returned as one 32-bit and two 64-bit numbers in the byte order of the machine rather than
    // as stored.
    const Case cases[] = {
        {0x40003, QuorType::kU8, RampPart(24, 5)},
        {0x40008, QuorType::kU8, RampPart(12, 16)},
        {0x40009, QuorType::kU8, RampPart(28, 16)},
        {0x4000a, QuorType::kU8, RampPart(44, 16)},
        {0x40010, QuorType::kU8,
         ByteWriter(std::endian::native)
             .U32(0x0C0D0E0F)
             .U64(0x1011121314151617)
             .U64(0x18191A1B1C1D1E1F)
             .Done()},
        {0x40014, QuorType::kU8, RampPart(8, 30)},
        {0x40015, QuorType::kText, RampPart(8, 16)},
        {0x40016, QuorType::kText, RampPart(24, 8)},
        {0x40017, QuorType::kText, RampPart(32, 16)},
    };
    ASSERT_TRUE(OpenEveryRecord());
    for (const Case& c : cases) {
        const QuorVAR value = Ask(box_, c.key).value();
        EXPECT_TRUE(value.IsArrayOf(c.type)) << std::hex << c.key;
        EXPECT_EQ(BytesOf(value), c.bytes) << std::hex << c.key;
    }
}

TEST_F(MetadataBox, TagsGoToTheNamedDirectoryOrTheLowestThatHasThem) {
    const Bytes broken = MakeBox("OMT4", Bytes(30));
    // OMT2 comes first in the bytes but OMT1 wins when no box is named, and of the two OMT1 boxes
    // the later one, with value 1, counts.
    ASSERT_TRUE(Open({Directory("OMT2", 2), Directory("OMT1", 0), Directory("OMT1", 1), broken}));
    const QuorVAR first = QuorVAR::Element(0);
    EXPECT_EQ(AskNumber(box_, 272, first), 1U);
    EXPECT_EQ(AskNumber(box_, 272, first, FourCc("OMT2")), 2U);
    EXPECT_FALSE(Ask(box_, 272, first, FourCc("OMT3")));
    EXPECT_FALSE(Ask(box_, 272, first, FourCc("OMT4")));
    // Key 0 returns the whole box, header included, so it works even for the OMT4 whose directory
    // cannot be read.
    EXPECT_EQ(BytesOf(Ask(box_, 0, {}, FourCc("OMT4")).value()), broken);
    EXPECT_FALSE(Ask(box_, 0, {}, FourCc("OMT3")));
}

TEST_F(MetadataBox, RecordsThatPromiseMoreThanTheyHoldAreAbsent) {
    // THMB data starts at 24, so a length of 7 would end at 31 in a 30-byte box, and 0xFFFFFFF0 +
    // 24 would wrap to 8 in 32 bits. A record that is one byte short is absent as a whole,
    // including fields that would still fit.
    const Bytes cases[] = {
        RampBox("THMB", 23),
        SealBox("THMB", RampRecord(30).At(16).U32(7)),
        SealBox("THMB", RampRecord(30).At(16).U32(0xFFFFFFF0)),
        SealBox("OTBO", RampRecord(51).At(8).U32(2)),
        SealBox("OTBO", RampRecord(52).At(8).U32(0x40000001)),  // 20 bytes, in 32-bit arithmetic.
        RampBox("ORCV", 37),
        MakeBox("OROP",
                Join({RampBox("ORFB", 59), RampBox("ORMI", 11), RampBox("OROK", 11), RampBox("ORCM", 50)})),
    };
    for (const Bytes& child : cases) {
        // The box still opens, since a record of the wrong length is dropped without failing its
        // parent.
        ASSERT_TRUE(Open({child}));
        for (uint32_t key = 0x40001; key <= 0x40019; ++key) EXPECT_FALSE(Ask(box_, key)) << std::hex << key;
    }
}

TEST_F(MetadataBox, AnOctpMustHoldTheChildrenItAnnounces) {
    const Bytes entry = RampBox("OCDT", 24);
    // Unlike the other records, a bad OCTP makes the whole box fail. Here 19 bytes cut off the
    // count, which ends at 20.
    EXPECT_FALSE(Open({RampBox("OCTP", 19)}));
    EXPECT_FALSE(Open({Octp(2, entry)}));
    // The child claims size 0, so a walk that trusted the announced count would stand still for
    // four billion rounds.
    EXPECT_FALSE(Open({Octp(0xFFFFFFFF, WithU32(entry, 0, 0))}));

    // The "free" child is counted and takes index 0, which leaves that entry without a value and
    // makes the OCDT entry 1.
    ASSERT_TRUE(Open({Octp(2, Join({MakeBox("free"), entry}))}));
    EXPECT_FALSE(Ask(box_, 0x40006));
    EXPECT_EQ(AskNumber(box_, 0x40006, QuorVAR::Element(1)), 0x0C0D0E0FU);
}

TEST_F(MetadataBox, AChildOfImpossibleSizeEndsItsWalk) {
    // The first three sizes are below the 8-byte header; the others reach past the parent, and the
    // largest would wrap a 32-bit sum.
    for (const uint32_t size : {0U, 1U, 7U, 1000U, 0xFFFFFFFFU}) {
        const Bytes bad = WithU32(MakeBox("free"), 0, size);
        const Bytes orop = MakeBox("OROP", Join({RampBox("ORMI", 12), bad, RampBox("OROK", 12)}));
        // The bad child stands both inside OROP and beside it. What came before it stays readable;
        // what follows it on the same level is lost, and the parse still succeeds.
        ASSERT_TRUE(Open({orop, bad, RampBox("ORCV", 38)}));
        EXPECT_TRUE(Ask(box_, 0x4000b));
        EXPECT_FALSE(Ask(box_, 0x4000c));
        EXPECT_FALSE(Ask(box_, 0x40014));
    }
}

TEST_F(MetadataBox, NeedsItsIdentifierUnlessGivenBareChildren) {
    const Bytes sound = MakeMetadataBox({});
    EXPECT_TRUE(Parses<OskOrsanMetadataBox>(sound));
    // The word at offset 20 belongs to the identifier, so clearing it is enough to have the box
    // refused; 23 bytes are too few to hold it.
    EXPECT_FALSE(Parses<OskOrsanMetadataBox>(WithU32(sound, 20, 0)));
    EXPECT_FALSE(Parses<OskOrsanMetadataBox>(Cut(sound, 23)));

    // A known child box in first place is accepted without the wrapper.
    bytes_ = RampBox("ORCV", 38);
    ASSERT_TRUE(box_.Parse(bytes_));
    EXPECT_TRUE(Ask(box_, 0x40014));
}

}  // namespace
}  // namespace pav::test
