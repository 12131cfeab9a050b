/*
 * Checks that pack getters take each field from the right offset and that what the header writer
 * stores can be read back. The getter tests fill a pack with a ramp or with counting elements,
 * open it inside a TMPL box and compare fields with Word or Long of the expected offset. Most go
 * through ReadShortest, which also proves the minimum length by trying one unit less. The writer
 * tests at the end start from a frame description instead, and follow its numbers through the
 * scaling of the stored formats.
 */
#include <algorithm>
#include <array>
#include <numeric>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "container/movie/movie_testing.h"
#include "support/packet_writers.h"

namespace pav::test {
namespace {

using Set = OskImgProcessingSet;

// What a ramp holds at an offset.
constexpr uint16_t Word(size_t offset) {
    // Packs are little-endian: Word(12) is 0x0D0C. The cast drops the carry where the ramp wraps,
    // so Word(255) is 0x00FF.
    return static_cast<uint16_t>((offset & 0xFF) | (offset + 1) << 8);
}

constexpr uint32_t Long(size_t offset) {
    return Word(offset) | uint32_t{Word(offset + 2)} << 16;
}

// The header is returned as a temporary built in place, so the set and the bytes it borrows stay
// together.
OpenedHeader WithPack(const Bytes& pack) {
    return OpenedHeader(MakeBox("TMPL", pack));
}

// The record of a source that is just long enough; one unit less must give none.
template <class Record, class MakeSource>
Record ReadShortest(std::shared_ptr<Record> (Set::*getter)() const, size_t size, MakeSource source) {
    // The arrow operator is called by name because a pointer to member needs the plain pointer.
    // The header dies at the end of this statement, so a record must not depend on its bytes.
    const auto read = [&](size_t length) { return (WithPack(source(length)).operator->()->*getter)(); };
    EXPECT_FALSE(read(size - 1));
    const std::shared_ptr<Record> record = read(size);
    EXPECT_TRUE(record);
    // An empty record replaces a null one, so that the caller's comparisons fail normally instead
    // of reading through null.
    return record ? *record : Record{};
}

// The size is that of the whole pack including its 12-byte header, so offsets in the expectations
// start at 12. The version is 0x102.
template <class Record>
Record ReadRampPack(std::shared_ptr<Record> (Set::*getter)() const, uint32_t id, size_t size) {
    return ReadShortest(getter, size,
                        [id](size_t length) { return SealPack(id, 0x102, RampRecord(length)); });
}

// A tag of u16 whose elements hold their index.
Bytes CountingTagPack(uint32_t id, uint16_t version, uint16_t tag, size_t count) {
    // The expected number is thus the element index itself; a count of 10 ends with the value 9.
    std::vector<uint32_t> values(count);
    std::iota(values.begin(), values.end(), 0);
    return MakePack(id, version, MakeTiffSubRecord({{tag, TiffType::kShort, values}}));
}

// The ramp lies inside the tag, so lens offsets count from the start of the tag data and not of
// the pack.
Bytes RampLensPack(size_t size) {
    const Bytes ramp = Ramp(size);
    return MakePack(0x10009, 512, MakeTiffSubRecord({{16405, TiffType::kByte, {ramp.begin(), ramp.end()}}}));
}

TEST(PackGetters, ImgProcessing) {
    // Field names with numbers give byte offsets: words32[7] lies at 32 + 7 * 2 = 46, and
    // bytes180[15] at 195 is the last of the 196 bytes.
    const auto p = ReadRampPack(&Set::GetImgProcessingPack, 0x4010008, 196);
    EXPECT_EQ(std::tie(p.version, p.words16[0], p.words32[7], p.words52[5]),
              std::tuple(0x102, Word(16), Word(46), Word(62)));
    EXPECT_EQ(std::tie(p.byte26, p.gammaCode, p.colorSpaceCode, p.byte176, p.byte177, p.bytes180[15]),
              std::tuple(26, 28, 29, 176, 177, 195));
    EXPECT_EQ(std::tie(p.rawR, p.rawB, p.denR, p.denB, p.referenceGains[3], p.colorMatrix[8]),
              std::tuple(Word(80), Word(82), Word(84), Word(86), Word(94), Long(160)));
}

TEST(PackGetters, Exposure) {
    const auto p = ReadRampPack(&Set::GetExposurePack, 5, 40);
    EXPECT_EQ(std::tie(p.aperture[0], p.shutter[1], p.filterNumerator, p.filterDenominator),
              std::tuple(Word(12), Word(18), Word(28), Word(30)));
    EXPECT_EQ(std::tie(p.isoNumerator, p.isoDenominator, p.dynamicRangeCode),
              std::tuple(Long(20), Long(24), Long(32)));
    // These four single bytes end the pack, which is why 39 bytes are refused.
    EXPECT_EQ(std::tie(p.apertureKind, p.shutterKind, p.isoKind, p.filterKind), std::tuple(36, 37, 38, 39));
}

TEST(PackGetters, SmallPacks) {
    const auto balance = ReadRampPack(&Set::GetWhiteBalancePack, 0x4000006, 18);
    EXPECT_EQ(
        std::tie(balance.mode, balance.preset, balance.adjustment, balance.tint, balance.colorTemperature),
        std::tuple(12, 13, 14, 15, Word(16)));
    EXPECT_EQ(ReadRampPack(&Set::GetBinaryGroupPack, 2, 16).userBits, Long(12));
    EXPECT_EQ(ReadRampPack(&Set::GetFocusPack, 3, 16).focus, Long(12));
    const auto zoom = ReadRampPack(&Set::GetZoomPack, 4, 24);
    EXPECT_EQ(
        std::tie(zoom.focalNumerator, zoom.focalDenominator, zoom.scaleNumerator, zoom.scaleDenominator),
        std::tuple(Word(12), Word(14), Word(20), Word(22)));
    const auto menu = ReadRampPack(&Set::GetMenuSettingPack, 0x4000007, 102);
    EXPECT_EQ(std::tie(menu.bytes20[4], menu.byte25, menu.byte29, menu.byte30, menu.byte96, menu.byte101),
              std::tuple(24, 25, 29, 30, 96, 101));
    // This record starts with the pack header itself: the size 552, then the id, then the version
    // 0x0102 with the ramp bytes 10 and 11 above it, together 0x0B0A0102. The table of 256 words
    // fills offsets 40 to 551.
    const auto shading = ReadRampPack(&Set::GetRshdwRegData, 0x1000c, 552);
    EXPECT_EQ(std::tie(shading.firstWord, shading.parameters[0], shading.parameters[1], shading.table[255]),
              std::tuple(552U, 0x1000cU, 0x0B0A0102U, Word(550)));
}

TEST(PackGetters, DateAndTime) {
    const auto t = ReadRampPack(&Set::GetDateAndTime, 1, 21);
    EXPECT_EQ(std::tie(t.year, t.month, t.day, t.hour, t.minute, t.second),
              std::tuple(Word(14), 16, 17, 18, 19, 20));
    // The time zone is stored before the date, minutes at offset 12 and hours at 13; an ordinary
    // zone has sign 0.
    EXPECT_EQ(std::tie(t.timeZoneSign, t.timeZoneHours, t.timeZoneMinutes), std::tuple(0, 13, 12));

    // With 0x7F and 255 in the two zone bytes the zone counts as unknown: the sign is -1, and
    // hours and minutes are cleared rather than passed on.
    const auto unknown = WithPack(SealPack(1, 1, RampRecord(21).At(12).U8(0x7F).U8(255)))->GetDateAndTime();
    EXPECT_EQ(std::tie(unknown->timeZoneSign, unknown->timeZoneHours, unknown->timeZoneMinutes),
              std::tuple(-1, 0, 0));
}

TEST(PackGetters, DevelopParams) {
    const auto source = [](size_t count) { return CountingTagPack(0x1010007, 1, 160, count); };
    // The length is counted in tag elements here, so one unit less is one u16 less.
    EXPECT_EQ(ReadShortest(&Set::GetDevelopParamData, 10, source).colorTemperature, 9);
}

TEST(PackGetters, WhiteBalancePackets) {
    const auto first = [](size_t count) { return CountingTagPack(0x1010008, 257, 16385, count); };
    // Black level 3 is element 346, the last of the 347.
    const auto p = ReadShortest(&Set::GetWBPacketData, 347, first);
    EXPECT_EQ(std::tie(p.measuredPoints[0], p.hueTerms[0], p.saturation, p.chromaGains[0], p.afterChroma[1],
                       p.shotGains[0], p.blackLevels[3]),
              std::tuple(1, 39, 41, 45, 48, 85, 346));

    // Both packets share the id; the version, 257 or 258, decides which getter answers. The second
    // kind holds a plain record in place of a tag, with offsets counted from the start of that
    // record.
    const auto second = [](size_t size) {
        return MakePack(0x1010008, 258, MakeSubRecord(0x10008, Ramp(size)));
    };
    const auto q = ReadShortest(&Set::GetWBPacketData2, 168, second);
    EXPECT_EQ(std::tie(q.shotGainR, q.levelR, q.levelG, q.offset, q.measuredPoints[0], q.blackLevels[0],
                       q.referenceGainsR[0], q.referenceGainsB[8]),
              std::tuple(Word(0), Word(4), Word(8), Word(10), Word(16), Word(64), Word(80), Word(114)));
    // The coefficients are signed, so the cast compares their bits with the ramp.
    EXPECT_EQ(static_cast<uint32_t>(q.colorMatrix[8]), Long(156));

    // Since the id is the same, the later pack replaces the earlier one, and the getter for the
    // replaced version finds nothing. The swapped order below shows that position decides, not
    // version.
    EXPECT_FALSE(WithPack(Join({first(347), second(168)}))->GetWBPacketData());
    EXPECT_FALSE(WithPack(Join({second(168), first(347)}))->GetWBPacketData2());
}

TEST(PackGetters, ALensPacketMayEndBeforeItsLastValue) {
    const auto values = ReadShortest(&Set::GetLensPacketData, 986, RampLensPack).values;
    // The values do not follow one another without gaps, so the pairs mark the edges of the runs.
    // Indices 7 and 48 are 41 values and 82 bytes apart, as neighbouring words would be, whereas
    // 49 jumps to 128.
    const std::pair<size_t, size_t> offsets[] = {{0, 4},     {2, 8},     {3, 16},   {6, 32},
                                                 {7, 38},    {48, 120},  {49, 128}, {396, 822},
                                                 {397, 970}, {398, 974}, {399, 984}};
    for (const auto& [index, offset] : offsets) EXPECT_EQ(values[index], Word(offset)) << index;
    // Value 400 needs bytes 1022 and 1023. With 1023 bytes the packet is still accepted and that
    // value is 0, not half a word.
    EXPECT_EQ(WithPack(RampLensPack(1023))->GetLensPacketData()->values[400], 0);
    EXPECT_EQ(WithPack(RampLensPack(1024))->GetLensPacketData()->values[400], Word(1022));
}

// The two gains and the four black levels all differ, so that exchanged channels show, and one
// matrix coefficient is negative to test the sign.
FrameDescription DistinctFrame(FrameVariant variant) {
    FrameDescription frame = DescribeFrame(variant);
    frame.gainR = 2000;
    frame.gainB = 1600;
    frame.blackLevel = {500, 501, 502, 503};
    frame.colorMatrix[1] = -1024;
    frame.lens.distortion.on = true;
    frame.lens.peripheral.shadingExponent = 3;
    return frame;
}

TEST(MovieHeaderWriter, FullMetadataComesBack) {
    const FrameDescription frame = DistinctFrame(FrameVariant::kFirstPacket);
    const OpenedHeader header(WriteMovieHeader(frame));
    EXPECT_EQ(header->GetORCVByte(), 0);
    EXPECT_EQ(header->GetDevelopParamData()->colorTemperature, 5600);
    EXPECT_EQ(header->GetLensPacketData()->values, LensPacketValues(frame.lens));
    EXPECT_EQ(header->GetRshdwRegData()->table, frame.lens.peripheral.shadingTable);
    // The shading exponent 3 of the frame arrives as the second parameter.
    EXPECT_EQ(header->GetRshdwRegData()->parameters[1], 3U);

    const auto first = header->GetWBPacketData();
    EXPECT_EQ(first->measuredPoints, MeasuredPoints(frame));
    EXPECT_EQ(std::tie(first->shotGains[0], first->shotGains[3], first->blackLevels[3], first->saturation),
              std::tuple(2000, 1600, 503, 256));

    // Only the variant differs from the first frame, so the measured points can be compared with
    // the same description.
    const auto second =
        OpenedHeader(WriteMovieHeader(DistinctFrame(FrameVariant::kSecondPacket)))->GetWBPacketData2();
    EXPECT_EQ(second->measuredPoints, MeasuredPoints(frame));
    EXPECT_EQ(std::tie(second->shotGainB, second->levelG, second->blackLevels[3], second->colorMatrix[1]),
              std::tuple(1600, 1024, 503, -1024));
}

TEST(MovieHeaderWriter, PartialMetadataComesBack) {
    FrameDescription frame = DistinctFrame(FrameVariant::kRawCurve);
    // Without an ISO value the exposure pack has to carry the gain code instead, which is checked
    // below as kind 2.
    frame.iso.reset();
    frame.gainCode = 32168;
    frame.dynamicRange = 2121;
    // The set names packs to leave out. Zoom is absent for that reason, while the white balance
    // and lens packets are absent with this variant.
    const OpenedHeader header(WriteMovieHeader(frame, {MoviePack::kZoom}));
    EXPECT_FALSE(header->GetZoomPack() || header->GetWBPacketData() || header->GetLensPacketData());
    EXPECT_EQ(header->GetWhiteBalancePack()->colorTemperature, 5600);

    const auto processing = header->GetImgProcessingPack();
    // The gain 2000 / 1024 is stored as 250 / 128. Coefficients are offset by 0x80000000 and
    // scaled by 8192, so -1024 becomes 0x80000000 - 0x800000 = 0x7F800000.
    EXPECT_EQ(std::tie(processing->rawR, processing->denR, processing->colorMatrix[1]),
              std::tuple(250U, 128U, 0x7F800000U));
    const auto exposure = header->GetExposurePack();
    // The gain code 32168 is 32768 - 600, and the numerator keeps the same distance of 600 below
    // 0x80000000.
    EXPECT_EQ(std::tie(exposure->isoKind, exposure->isoNumerator, exposure->isoDenominator),
              std::tuple(2, 0x80000000 - 600, 100U));
    // The code counts in steps of 10 / 256, so it must be rounded up when written: 54298 gives
    // 542980 / 256 = 2121, but 54297 would give 2120.
    EXPECT_EQ(exposure->dynamicRangeCode * 10 >> 8, 2121U);
}

}  // namespace
}  // namespace pav::test
