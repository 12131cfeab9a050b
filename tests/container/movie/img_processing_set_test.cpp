/*
 * Drives a movie header through OskImgProcessingSet and checks both the walk over its boxes and
 * the answers of its getters. Headers come from the writer helpers as sound bytes, or are bent by
 * hand, and are then opened through OpenedHeader, which holds the bytes while the set reads them.
 * The walk tests look at acceptance and at the count of bytes consumed. The getter tests set a few
 * fields of a frame description, write it, and expect the same numbers back. Absence has a fixed
 * form for each kind of getter: a null pointer, a false result, 0, or 255 for the level byte.
 */
#include "container/movie/img_processing_set.h"

#include <algorithm>
#include <array>
#include <string>
#include <tuple>

#include <gtest/gtest.h>

#include "container/movie/movie_testing.h"

namespace pav::test {
namespace {

using enum ImageAreaKind;

// A null area gives four zeros, so a getter that finds nothing fails the comparison with real
// edges instead of crashing the test.
std::array<int, 4> Edges(const std::shared_ptr<tagPAV_IMAGE_AREA>& area) {
    if (!area) return {};
    return {area->left, area->top, area->right, area->bottom};
}

// The directory is written big-endian here; its tag values are passed as plain 32-bit numbers and
// stored in the width of the tag's type.
Bytes Omt3(const std::vector<TiffTag>& tags) {
    return MakeBox("OMT3", MakeTiff(tags, std::endian::big));
}

TEST(HeaderWalk, EndsWhereItShould) {
    const MovieHeaderBlocks blocks = WriteMovieHeaderBlocks({});
    const Bytes& entry = blocks.sampleEntry;
    const Bytes brokenOmt3 = MakeBox("OMT3", Bytes(30));
    struct Case {
        const char* name;
        Bytes tail;  // After the sample entry.
        bool accepted;
        // It counts how far the walk came even when the header is refused: the broken OMT3 is 8 +
        // 30 = 38 bytes and is counted, while a box with an impossible size adds nothing.
        size_t consumed;  // Of the tail.
    };
    // Size 0 ends the walk quietly, which is why the broken OMT3 behind it does no harm. A size of
    // 7 is below the 8-byte box header and is refused. Twenty bytes of 1 give the size 0x01010101
    // in either byte order, far more than the 20 that are there. Bare packs are accepted, yet
    // count as 0 consumed bytes because they are not boxes.
    const Case cases[] = {
        {"unknown box", MakeBox("free", Bytes(2)), true, 10},
        {"size 0", Join({Bytes(8), brokenOmt3}), true, 0},
        {"broken box", Join({brokenOmt3, MakeBox("free")}), false, 38},
        {"empty TMPL", MakeBox("TMPL"), false, 8},
        {"size 7", WithU32(MakeBox("TMPL", Bytes(4)), 0, 7), false, 0},
        {"cut header", Cut(MakeBox("free"), 7), false, 0},
        {"too large both ways", Bytes(20, 1), false, 20},
        {"bare packs", blocks.timedPayload, true, 0},
        {"broken bare packs", Join({blocks.timedPayload, Bytes(8)}), false, 0},
    };
    for (const Case& c : cases) {
        const Bytes bytes = Join({entry, c.tail});
        uint32_t consumed = 0;
        EXPECT_EQ(OskImgProcessingSet().Parse(bytes.data(), bytes.size(), &consumed), c.accepted) << c.name;
        EXPECT_EQ(consumed, entry.size() + c.consumed) << c.name;
        EXPECT_EQ(OpenedHeader(bytes).Ok(), c.accepted) << c.name;
    }
    // Create refuses null data whatever the length, and refuses a valid pointer with length 0.
    EXPECT_FALSE(OskImgProcessingSet::Create(nullptr, 8));
    EXPECT_FALSE(OskImgProcessingSet::Create(entry.data(), 0));
    // Acceptance alone would not show that the bare packs were read, so a pack is fetched from
    // them too.
    EXPECT_TRUE(OpenedHeader(Join({entry, blocks.timedPayload}))->GetExposurePack());
}

// Two complete headers follow each other, the second with 10 bits and the raw-curve variant. The
// absent lens packet shows that nothing of the first header is merged into the second.
TEST(HeaderWalk, ALaterBoxReplacesTheEarlierWhole) {
    FrameDescription later = DescribeFrame(FrameVariant::kRawCurve);
    later.bitsPerSample = 10;
    const OpenedHeader header(Join({WriteMovieHeader({}), WriteMovieHeader(later)}));
    EXPECT_EQ(header->GetOMP1()->bitsPerSample, 10);
    EXPECT_EQ(header->GetORCVByte(), 3);
    EXPECT_FALSE(header->GetLensPacketData());
}

TEST(HeaderGetters, AHeaderWithoutKnownBoxesHasNothing) {
    const OpenedHeader header(MakeBox("free"));
    // The buffer is filled beforehand, so a text getter that refuses but still writes would be
    // noticed.
    char text[30] = "untouched";
    EXPECT_FALSE(header->GetOMP1() || header->GetIAD1() || header->GetImageArea(kImage) ||
                 header->GetMetadataImgProcessing() || header->GetExposurePack() ||
                 header->GetWBPacketData() || header->GetWBPacketData2() || header->GetModelName(text) ||
                 header->GetOMT3Text7(text));
    EXPECT_STREQ(text, "untouched");
    EXPECT_EQ(header->GetOMT3Value16(), 0U);
    EXPECT_EQ(header->GetORCVByte(), 255);
}

TEST(HeaderGetters, GiveTheGeometryOfTheFrame) {
    // The margins and the peripheral sizes all differ, so that swapped sides or axes change the
    // result.
    FrameDescription frame;
    frame.margins = {.left = 12, .top = 6, .right = 4, .bottom = 2};
    frame.periphWidth = 20;
    frame.periphHeight = 10;
    frame.cfa = FrameCfa::kGBRG;
    frame.codec.bitDepthTransformation = 5;
    const OpenedHeader header(WriteMovieHeader(frame));

    const auto codec = header->GetOMP1();
    EXPECT_EQ(std::tie(codec->codedWidth, codec->codedHeight), std::tuple(100U, 66U));
    EXPECT_EQ(std::tie(codec->bitsPerSample, codec->tileCount, codec->cfaPattern), std::tuple(12, 4, 2));
    EXPECT_EQ(
        std::tie(codec->hasMainExtension, codec->hasBitDepthTransformation, codec->bitDepthTransformation),
        std::tuple(1, 1, 5U));

    const auto areas = header->GetIAD1();
    EXPECT_EQ(std::tie(areas->frameWidth, areas->frameHeight), std::tuple(100, 66));
    EXPECT_EQ(std::tie(areas->imageAreaCount, areas->opticalBlackAreaCount, areas->availableAreaCount),
              std::tuple(1, 2, 1));
    EXPECT_EQ(header->GetIAD1Value(kOpticalBlack), 2);
    // Edges are inclusive. Left is 20 + 12 = 32 and top is 10 + 6 = 16; right is 99 - 4 = 95 and
    // bottom is 65 - 2 = 63, within a coded frame of 100 by 66.
    EXPECT_EQ(Edges(header->GetImageArea(kImage)), (std::array{32, 16, 95, 63}));
    EXPECT_EQ(Edges(header->GetImageArea(kAvailable)), (std::array{20, 10, 99, 65}));
    // The second optical black area is the band above the picture: full width, and rows 0 to 9 for
    // a peripheral height of 10.
    EXPECT_EQ(Edges(header->GetImageArea(kOpticalBlack, 1)), (std::array{0, 0, 99, 9}));
    EXPECT_FALSE(header->GetImageArea(kOpticalBlack, 2));
    // A kind outside the known ones has no areas and a count of 0; it must not be used as an
    // index.
    EXPECT_FALSE(header->GetImageArea(ImageAreaKind{3}));
    EXPECT_EQ(header->GetIAD1Value(ImageAreaKind{3}), 0);
}

TEST(HeaderGetters, ACodecBoxThatStandsAloneCountsOnlyWithoutASampleEntry) {
    // Offsets count from the start of the box, header included, so word8 is the first field after
    // the header and reads 0x0809 from the ramp. Bytes 33 to 35 are overwritten because single
    // bits and half bytes are taken from there: 0x45 splits into 4 and 5, and 0x80 sets bit 7
    // only.
    const Bytes box = SealBox("OMP1", RampRecord(44).At(33).U8(0x03).U8(0x45).U8(0x80));
    const OpenedHeader alone(box);
    const auto codec = alone->GetOMP1();
    EXPECT_EQ(std::tie(codec->word8, codec->word10, codec->word12), std::tuple(0x0809, 0x0A0B, 0x0C0D));
    EXPECT_EQ(std::tie(codec->long24, codec->long28, codec->long36),
              std::tuple(0x18191A1BU, 0x1C1D1E1FU, 0x24252627U));
    EXPECT_EQ(std::tie(codec->byte34High, codec->byte34Low, codec->byte35Bit7, codec->byte35Bit6),
              std::tuple(4, 5, 1, 0));
    EXPECT_EQ(codec->hasBitDepthTransformation, 0);
    EXPECT_FALSE(alone->GetIAD1());
    // With a sample entry in front, the tile count stays the 4 of that entry and the lone box is
    // passed over.
    EXPECT_EQ(OpenedHeader(Join({WriteMovieHeader({}), box}))->GetOMP1()->tileCount, 4);
}

TEST(HeaderGetters, GiveTheCameraOfTheFrame) {
    FrameDescription frame;
    // The name is longer than the 30-character buffer below, so it has to be cut to 29 characters
    // and a terminator.
    frame.modelName = std::string(40, 'M');
    // A negative coefficient shows that the matrix keeps its sign on the way through the tag.
    frame.colorMatrix[1] = -300;
    const OpenedHeader header(WriteMovieHeader(frame));
    EXPECT_EQ(header->GetOMT3Value16(), frame.movieModelId);
    EXPECT_EQ(header->GetOMT3Tag1Element22(), frame.lens.id);
    EXPECT_EQ(header->GetOMT3Tag4Element7(), 9);
    EXPECT_TRUE(std::ranges::equal(header->GetMetadataImgProcessing()->colorMatrix, frame.colorMatrix));

    char text[30];
    char longText[80];
    // The conditional turns a refusal into an empty string, so the comparison fails without
    // reading a buffer that was never filled.
    EXPECT_EQ(header->GetModelName(text) ? text : "", std::string(29, 'M'));
    EXPECT_EQ(header->GetBodySerialNumber(text) ? text : "", frame.serialNumber);
    EXPECT_EQ(header->GetOMT3Text7(text) ? text : "", frame.firmware);
    EXPECT_EQ(header->GetOMT3Text149(longText) ? longText : "", frame.lens.name);
}

TEST(HeaderGetters, ADirectoryThatStandsAloneCountsOnlyWithoutAMetadataBox) {
    const Bytes ramp = Ramp(35);
    // Tag elements hold their own index, so an expected number names the element that was read.
    // Tag 52 gets only 20 elements, 0 to 19, which cuts its second pair in half.
    const Bytes omt3 = Omt3({{1, TiffType::kShort, {ramp.begin(), ramp.end()}},
                             {16, TiffType::kLong, {0x80000421}},
                             {52, TiffType::kLong, {ramp.begin(), ramp.begin() + 20}},
                             TextTag(272, "model")});
    const OpenedHeader alone(omt3);
    EXPECT_EQ(alone->GetOMT3Value16(), 0x80000421);
    EXPECT_EQ(alone->GetOMT3Tag1Element34(), 34);
    const FrameRateFraction whole = alone->GetOMT3Tag52Pair1();
    // The numerator is element 19, the last one; there is no element 20, and the denominator then
    // comes back as 19 as well.
    const FrameRateFraction cut = alone->GetOMT3Tag52Pair2();
    EXPECT_EQ(std::tie(whole.numerator, whole.denominator), std::tuple(17U, 18U));
    EXPECT_EQ(std::tie(cut.numerator, cut.denominator), std::tuple(19U, 19U));
    char text[30];
    // Tag 272 is present in this OMT3 directory, but the model name is not taken from there.
    EXPECT_FALSE(alone->GetModelName(text));
    // Even an empty metadata box takes precedence, and the order does not help the directory that
    // stands in front of it.
    EXPECT_EQ(OpenedHeader(Join({omt3, MakeMetadataBox({})}))->GetOMT3Value16(), 0U);
}

// Three bytes do not make the 32-bit value of tag 16, and 12 shorts are too few for the record of
// tag 16436. Both count as absent, while the header itself still opens.
TEST(HeaderGetters, TagsTooShortForTheirRecordsAreAbsent) {
    const OpenedHeader header(
        Omt3({{16, TiffType::kByte, {1, 2, 3}}, {16436, TiffType::kSShort, std::vector<uint32_t>(12)}}));
    EXPECT_EQ(header->GetOMT3Value16(), 0U);
    EXPECT_FALSE(header->GetMetadataImgProcessing());
}

TEST(HeaderGetters, TheMetadataLevelNeedsAWellFormedText) {
    // The text is 12 characters, a slash, and two dotted groups of eight split by another slash,
    // 30 in all. The level is the number at positions 13 and 14, so "19.01.00" gives 19. The first
    // part may hold any of the characters tried here, even a dot, but the separators must stand at
    // their exact places; otherwise the level is 255.
    const std::pair<const char*, int> cases[] = {
        {"ABCDEFGHIJKL/02.01.00/00.00.00", 2},
        {"ABCDEF.HIJKL/19.01.00/00.00.00", 19},
        {"ABCDEFGHIJK/02.01.00/00.00.000", 255},
        {"ABCDEFGHIJKLM02.01.00/00.00.00", 255},
        {"ABCDEFGHIJKL/02.01.00.00.00.00", 255},
        {"ABCDEFGHIJKL/02.01.00/00.00.0.", 255},
        {"ABCDEFGHIJKL/xx.01.00/00.00.00", 255},
        {"ABCDEFGHIJKL/02.01.00/00.00.0", 255},
        // Every field is converted by the same rule: two decimal digits.
        {"ABCDEFGHIJKL/ 2.01.00/00.00.00", 255},
        {"ABCDEFGHIJKL/2 .01.00/00.00.00", 255},
        {"ABCDEFGHIJKL/+2.01.00/00.00.00", 255},
        {"ABCDEFGHIJKL/2x.01.00/00.00.00", 255},
        {"ABCDEFGHIJKL/02.xx.00/00.00.00", 255},
        {"ABCDEFGHIJKL/02.01. 0/00.00.00", 255},
        {"ABCDEFGHIJKL/02.01.00/-1.00.00", 255},
        {"ABCDEFGHIJKL/02.01.00/00.00.0 ", 255},
    };
    for (const auto& [text, level] : cases) {
        const OpenedHeader header(MakeMetadataBox(MakeBox("ORCV", ByteWriter().Text(text).Done())));
        EXPECT_EQ(header->GetORCVByte(), level) << text;
    }
}

}  // namespace
}  // namespace pav::test
