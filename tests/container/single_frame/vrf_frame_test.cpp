/*
 * Changes a few bytes of one generated header, or cuts the file short, and checks which records
 * the reader still hands out. Most tests start from CuttableFile, take a copy through Patched or
 * CutAt, open it anew and compare the answers with the rows of kGetters. Offsets and sizes stand
 * here as plain numbers, so a change of the layout has to be repeated in the table and in the
 * patches.
 */
#include "container/single_frame/vrf_frame.h"

#include <algorithm>
#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "support/single_frame_writer.h"

namespace pav {
namespace {

using test::Bytes;

// A big-endian file that may be cut anywhere, because its image data is said to start at 0.
Bytes CuttableFile() {
    Bytes file = test::WriteSingleFrameHeader({});
    // Bytes 4 to 7 hold where the image data starts. With the offset as written, a file cut by a
    // single byte would be refused on opening, before any getter could be asked.
    std::fill_n(&file[4], 4, 0);
    file[15474] = file[15476] = 1;  // So that the last two values of block 7 show their presence.
    return file;
}

// Overwrites in place, so the size and all other bytes stay those of CuttableFile. The patch has
// to end inside the file.
Bytes Patched(size_t offset, const Bytes& patch) {
    Bytes file = CuttableFile();
    std::copy(patch.begin(), patch.end(), &file[offset]);
    return file;
}

// The size must not exceed that of the file, since the range is copied unchecked.
Bytes CutAt(const Bytes& file, size_t size) {
    return {file.begin(), file.begin() + size};
}

std::shared_ptr<PavVRFFrame> Open(const Bytes& file) {
    return PavVRFFrame::CreateFromMemory(file.data(), file.size());
}

// The getters return different types, so the constructor wraps each one in a function that only
// tells whether there was an answer. std::invoke lets a row hold a member pointer or, where an
// argument is needed, a lambda.
struct Getter {
    template <class Call>
    Getter(Call call, size_t shortest, size_t version, bool format)
        : answers([call](const Bytes& file) { return static_cast<bool>(std::invoke(call, *Open(file))); }),
          shortestFile(shortest),
          versionByte(version),
          needsFormat(format) {}

    std::function<bool(const Bytes&)> answers;
    // The smallest size in bytes at which the getter answers; with one byte less it must not.
    size_t shortestFile;
    size_t versionByte;  // 0 for none.
    // Whether the record also disappears when IsValidFormat no longer holds.
    bool needsFormat;
};

// The last row, for example, says that the record is there with 15729 bytes and gone with 15728,
// that a wrong version in byte 15715 hides it, and that it does not depend on the format. All rows
// hold for a block 7 of version 1, which is why GetWhiteBalancePacket2 has no row.
const std::vector<Getter> kGetters = {
    {&PavVRFFrame::GetFileInfo, 664, 0, false},
    {&PavVRFFrame::GetImageInfo, 1356, 0, false},
    {&PavVRFFrame::GetImageSourceInfo, 1644, 0, false},
    {&PavVRFFrame::GetMotionPictureFilmInfo, 1864, 0, false},
    {&PavVRFFrame::GetTelevisionInfo, 1972, 0, false},
    {&PavVRFFrame::GetTimecode, 1972, 0, false},
    {&PavVRFFrame::IsValidFormat, 2082, 0, true},
    {&PavVRFFrame::GetCaptureMetadata, 2104, 0, true},
    {&PavVRFFrame::GetPeripheralPixelInfo, 2122, 0, true},
    {&PavVRFFrame::GetDeviceInfo, 2360, 2147, true},
    {&PavVRFFrame::GetDeviceInfo2, 2485, 2147, true},
    {&PavVRFFrame::GetRelatedClipInfo, 2797, 2147, true},
    {&PavVRFFrame::GetLensMetadata, 4092, 4067, true},
    {&PavVRFFrame::GetProcessMetadata, 4402, 4067, true},
    {&PavVRFFrame::GetVFXMetadata, 4590, 4067, true},
    {&PavVRFFrame::GetIndividualWBGain, 7917, 7907, true},
    {&PavVRFFrame::GetIndividualColorMatrix, 7949, 7907, true},
    {&PavVRFFrame::GetWBGainShooting, 7953, 7907, true},
    {&PavVRFFrame::GetMetadataBlock7ForDS, 13667, 0, false},
    {[](const PavVRFFrame& frame) { return frame.GetMetadataBlock(7); }, 13668, 0, false},
    {&PavVRFFrame::GetWhiteBlancePacket, 13747, 13667, true},
    {&PavVRFFrame::GetLensPacket, 14725, 13667, true},
    {&PavVRFFrame::GetRshdReg, 15471, 13667, true},
    {&PavVRFFrame::GetBlock7Value1, 15473, 13667, false},
    {&PavVRFFrame::GetBlock7Value2, 15475, 13667, false},
    {&PavVRFFrame::GetBlock7Value3, 15477, 13667, false},
    {&PavVRFFrame::GetClipMetadata, 15638, 15587, false},
    {&PavVRFFrame::GetHighlightPriorityInfo, 15729, 15715, false},
};

TEST(VrfFrame, ARecordNeedsItsNamedFieldsAndOneByteOfItsTail) {
    const Bytes file = CuttableFile();
    for (const Getter& getter : kGetters) {
        // Trying both sides of the limit catches a getter that asks for too many bytes here and
        // one that asks for too few on the next line.
        EXPECT_TRUE(getter.answers(CutAt(file, getter.shortestFile))) << getter.shortestFile;
        EXPECT_FALSE(getter.answers(CutAt(file, getter.shortestFile - 1))) << getter.shortestFile;
    }
}

TEST(VrfFrame, AnUnknownVersionHidesOnlyItsOwnRecords) {
    for (const size_t versionByte : {2147, 4067, 7907, 13667, 15587, 15715}) {
        // Byte 13667 needs 3 as its unknown version, because 2 selects the second packet there.
        for (const int version : {0, versionByte == 13667 ? 3 : 2}) {
            const Bytes file = Patched(versionByte, Bytes(1, version));
            for (const Getter& getter : kGetters) {
                // One comparison covers both directions: records under the changed byte must
                // vanish, and the others must stay.
                EXPECT_EQ(getter.answers(file), getter.versionByte != versionByte)
                    << "version " << version << " at " << versionByte << ", getter " << getter.shortestFile;
            }
        }
    }
}

TEST(VrfFrame, AnotherFormatHidesTheRecordsThatAskForIt) {
    // Each fault alters one byte only, so a format check that passes over one of these positions
    // leaves its records visible and fails.
    const std::pair<size_t, uint8_t> faults[] = {{2048, 'X'}, {2057, '2'}, {2080, 1}, {2081, 0}, {2081, 2}};
    for (const auto& [offset, byte] : faults) {
        const Bytes file = Patched(offset, {byte});
        for (const Getter& getter : kGetters) {
            EXPECT_EQ(getter.answers(file), !getter.needsFormat)
                << offset << ", getter " << getter.shortestFile;
        }
    }
    // Nine characters from 2048 put the closing zero at 2057. The 'x' behind it does not count,
    // whereas the '2' written to 2057 above makes the name longer and so a different one.
    EXPECT_TRUE(Open(Patched(2048, {'o', 'r', 's', 'a', 'n', '_', 'r', 'a', 'w', 0, 'x'}))->IsValidFormat());
}

TEST(VrfFrame, TheVersionOfBlock7SelectsThePacket) {
    // Version 3 matches neither comparison, so both packets must be absent for it.
    for (const uint8_t version : {1, 2, 3}) {
        const Bytes file = Patched(13667, {version});
        EXPECT_EQ(Open(file)->GetWhiteBlancePacket() != nullptr, version == 1);
        EXPECT_EQ(Open(file)->GetWhiteBalancePacket2() != nullptr, version == 2);
    }
    // The size limit and the need for the format are checked by hand here, as the table does for
    // the other records.
    Bytes file = Patched(13667, {2});
    EXPECT_TRUE(Open(CutAt(file, 13805))->GetWhiteBalancePacket2());
    EXPECT_FALSE(Open(CutAt(file, 13804))->GetWhiteBalancePacket2());
    file[2080] = 1;
    EXPECT_FALSE(Open(file)->GetWhiteBalancePacket2());
}

TEST(VrfFrame, RefusesCaptureAndPeripheralRecordsWithUnsetFields) {
    // All ones mark a field as unset. Byte 2083 holds two fields of four bits, so 0xF2 and 0x2F
    // are refused but 0xEE is not. At 2093 the value 0x0FFF is refused and 0x8FFF accepted, so the
    // top bit takes part in the comparison. Bytes 2118 and 2121 may hold 0xFF.
    const struct {
        size_t offset;
        Bytes patch;
        bool accepted;
    } cases[] = {
        {2083, {0xF2}, false},       {2083, {0x2F}, false},       {2083, {0xEE}, true},
        {2084, {0xFF}, false},       {2085, {0xFF, 0xFF}, false}, {2087, {0xFF, 0xFF}, false},
        {2089, {0xFF, 0xFF}, false}, {2091, {0xFF, 0xFF}, false}, {2091, {0xFF, 0xFE}, true},
        {2093, {0x0F, 0xFF}, false}, {2093, {0x8F, 0xFF}, true},  {2095, {0x0F, 0xFF}, false},
        {2115, {0xFF}, false},       {2116, {0xFF}, false},       {2117, {0xFF}, false},
        {2118, {0xFF}, true},        {2119, {0xFF}, false},       {2120, {0xFF}, false},
        {2121, {0xFF}, true},
    };
    for (const auto& c : cases) {
        const Bytes file = Patched(c.offset, c.patch);
        const auto frame = Open(file);
        // Asking for both records lets one table serve them, and an accepted row proves that
        // neither was refused.
        EXPECT_EQ(frame->GetCaptureMetadata() && frame->GetPeripheralPixelInfo(), c.accepted) << c.offset;
    }
}

TEST(VrfFrame, OpensOnlyADpxFileThatReachesItsImageData) {
    // Here the image offset stays as written, at the end of the header, so losing the last byte is
    // enough to be refused.
    const Bytes file = test::WriteSingleFrameHeader({});
    EXPECT_TRUE(Open(file));
    EXPECT_FALSE(Open(CutAt(file, file.size() - 1)));
    EXPECT_TRUE(Open(CutAt(file, 663))) << "without a whole file header there is no offset to check";
    EXPECT_FALSE(Open(CutAt(file, 3)));
    EXPECT_FALSE(Open(Patched(3, {'Y'})));
    EXPECT_TRUE(Open(Patched(0, {'s', 'd', 'p', 'x'})));
    // The reversed letters announce the other byte order. The image offset of zero reads the same
    // in both, so the file still opens.
    EXPECT_TRUE(Open(Patched(0, {'x', 'p', 'd', 's'})));
    EXPECT_FALSE(PavVRFFrame::CreateFromMemory(nullptr, 65536));
}

TEST(VrfFrame, SingleBytesAtTheEndOfTheFile) {
    using Pair = std::array<uint8_t, 2>;
    const Bytes file = Patched(2080, {7, 9});
    EXPECT_EQ(Open(file)->GetFormatId(), 7);
    // A position equal to the size yields 0, and one beyond it yields 255.
    EXPECT_EQ(Open(CutAt(file, 2080))->GetFormatId(), 0);
    EXPECT_EQ(Open(CutAt(file, 2079))->GetFormatId(), 255);

    const Bytes cut = CutAt(file, 2082);
    EXPECT_EQ(Open(cut)->ReadByteAt(2080), (Pair{7, 9}));
    EXPECT_EQ(Open(cut)->ReadByteAt(2081), (Pair{9, 0}));
    // The same rule holds for each byte of the pair: 2082 is the size itself and gives 0, 2083
    // lies beyond and gives 0xFF.
    EXPECT_EQ(Open(cut)->ReadByteAt(2082), (Pair{0, 0xFF}));
    EXPECT_EQ(Open(cut)->ReadByteAt(2083), (Pair{0xFF, 0xFF}));
}

TEST(VrfFrame, AnswersNothingBeforeItIsOpened) {
    const PavVRFFrame frame;
    std::array<uint8_t, 1> byte{};
    EXPECT_FALSE(frame.Read(byte, 0));
    EXPECT_FALSE(frame.GetFileInfo());
    EXPECT_FALSE(frame.IsValidFormat());
    EXPECT_EQ(frame.GetFormatId(), 255);
}

}  // namespace
}  // namespace pav
