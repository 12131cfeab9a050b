/*
 * Parses payloads made of little-endian packs, some of which hold sub-records with a TIFF inside,
 * and looks up packs, versions and tags. Parsing takes a payload as a whole, so one bad pack or
 * sub-record refuses it all. A pack's id and version together decide how its inside is read: white
 * balance changes to a second layout at version 258, and the lens pack gives tags from version
 * 512.
 */
#include "container/movie/timed_meta.h"

#include <gtest/gtest.h>

#include "container/movie/movie_testing.h"

namespace pav::test {
namespace {

constexpr uint32_t kDevelop = 0x1010007;
constexpr uint32_t kWhiteBalance = 0x1010008;
constexpr uint32_t kLens = 0x10009;
constexpr std::endian kLittle = std::endian::little;

Bytes Tagged(uint16_t tag, uint32_t value) {
    return MakeTiffSubRecord({{tag, TiffType::kByte, {value}}});
}

// The bytes of a tag, or none.
Bytes TagOf(const Bytes& payload, uint32_t id, uint32_t tag) {
    OskTimedMeta meta;
    EXPECT_TRUE(meta.Parse(payload));
    QuorVAR value;
    // The result is not checked, because a missing tag leaves the value empty and so yields no
    // bytes.
    meta.GetValue(tag, value, id);
    return BytesOf(value);
}

TEST(TimedMeta, AcceptsOnlyWholePacksAndSubRecords) {
    const Bytes tiff = Tagged(1, 1);
    // A sub-record with the id of a TIFF, but with zeros where the TIFF header should be.
    const Bytes brokenTiff = MakeSubRecord(34665, Bytes(30));
    const Bytes other = MakeSubRecord(1, Bytes(32));
    const Bytes pack = MakePack(5, 1, Bytes(4));
    struct Case {
        const char* name;
        bool accepted;
        Bytes payload;
    };
    // Packs and sub-records have sizes that include their own first eight bytes. Fewer than eight
    // bytes left over at the end are ignored. In the first layout a sub-record needs 30 bytes, one
    // of them must be a TIFF, and the last TIFF decides; in the second an empty one of eight bytes
    // is enough, but no TIFF may be broken.
    const Case cases[] = {
        {"nothing", false, {}},
        {"seven bytes", true, Bytes(7)},
        {"a short tail", true, Join({pack, Bytes(7)})},
        {"size 0", false, WithU32(pack, 0, 0, kLittle)},
        {"size 7", false, WithU32(pack, 0, 7, kLittle)},
        {"cut pack", false, Cut(pack, 15)},
        {"fixed pack without a version", true, WithU32(Cut(pack, 8), 0, 8, kLittle)},
        {"TIFF pack without a version", false, WithU32(Cut(MakePack(kDevelop, 1, {}), 8), 0, 8, kLittle)},
        {"no sub-records", false, MakePack(kDevelop, 1, {})},
        {"no TIFF", false, MakePack(kDevelop, 1, other)},
        {"TIFF, then another", true, MakePack(kDevelop, 1, Join({tiff, other}))},
        {"sub-record of 29 bytes", false, MakePack(kDevelop, 1, Join({tiff, MakeSubRecord(1, Bytes(21))}))},
        {"cut sub-record", false, Join({MakePack(kDevelop, 1, Cut(tiff, tiff.size() - 1)), pack})},
        {"last TIFF sound", true, MakePack(kDevelop, 1, Join({brokenTiff, tiff}))},
        {"last TIFF broken", false, MakePack(kDevelop, 1, Join({tiff, brokenTiff}))},
        {"second layout: empty blob", true, MakePack(kWhiteBalance, 258, MakeSubRecord(1, {}))},
        {"second layout: blob of size 0", false, MakePack(kWhiteBalance, 258, Bytes(8))},
        {"second layout: nothing kept", false, MakePack(kWhiteBalance, 258, Bytes(7))},
        {"second layout: any TIFF broken", false, MakePack(kWhiteBalance, 258, Join({brokenTiff, tiff}))},
    };
    for (const Case& c : cases) EXPECT_EQ(Parses<OskTimedMeta>(c.payload), c.accepted) << c.name;
}

TEST(TimedMeta, TheLastPackCountsButTheFirstTag) {
    const Bytes last = MakePack(kWhiteBalance, 9, Tagged(7, 3));
    // The first tag 7 sits in a pack with another id and must not be found. The second
    // white-balance pack wins as a pack, with version 9, yet the tag comes from the earlier one,
    // with value 2.
    const Bytes payload = Join({MakePack(kDevelop, 1, Tagged(7, 1)),
                                MakePack(kWhiteBalance, 1, Join({Tagged(6, 0), Tagged(7, 2)})), last});
    OskTimedMeta meta;
    ASSERT_TRUE(meta.Parse(payload));
    QuorVAR value;
    EXPECT_FALSE(meta.GetPack(5, value));
    ASSERT_TRUE(meta.GetPack(kWhiteBalance, value));
    EXPECT_EQ(BytesOf(value), last);
    uint16_t version = 0;
    EXPECT_TRUE(meta.GetWBPackVersion(version));
    EXPECT_EQ(version, 9);
    EXPECT_EQ(TagOf(payload, kWhiteBalance, 7), Bytes{2});
}

TEST(TimedMeta, TheVersionDecidesWhereTagsAreFound) {
    // The key 7 occurs twice, as a TIFF tag with value 1 and as the id of a sub-record of 22
    // bytes, so the answer tells which of them was looked at.
    const Bytes both = Join({Tagged(7, 1), Tagged(34665, 2), MakeSubRecord(7, Bytes(22, 3))});
    EXPECT_EQ(TagOf(MakePack(kLens, 511, both), kLens, 7), Bytes{});
    EXPECT_EQ(TagOf(MakePack(kLens, 512, both), kLens, 7), Bytes{1});
    EXPECT_EQ(TagOf(MakePack(kWhiteBalance, 257, both), kWhiteBalance, 7), Bytes{1});
    EXPECT_EQ(TagOf(MakePack(kWhiteBalance, 258, both), kWhiteBalance, 7), Bytes(22, 3));
    // This id is answered by the tag inside the TIFF, not by a whole sub-record.
    EXPECT_EQ(TagOf(MakePack(kWhiteBalance, 258, both), kWhiteBalance, 34665), Bytes{2});
}

}  // namespace
}  // namespace pav::test
