// Every field of every record against its offset in the file. The file is noise, so that a field read from
// the wrong place, in the wrong width or in the wrong byte order cannot pass.

#include <algorithm>
#include <cstring>
#include <random>
#include <type_traits>

#include <gtest/gtest.h>

#include "container/single_frame/vrf_frame.h"
#include "support/byte_writer.h"

namespace pav {
namespace {

// Fills a file with noise, lets a frame read records from it and compares each field's bytes with
// those at its expected offset. The frame reads file_ in place at each request, so file_ is
// declared first to outlive it, and a test may change a byte between two requests.
class RecordLayout : public testing::TestWithParam<std::endian> {
protected:
    void SetUp() override {
        // The fixed seed gives the same noise in every run, so a failure can be repeated.
        std::minstd_rand random(1);
        // The bytes run from 1 to 0xEE. Without a zero a text fills its whole width, which
        // ExpectNext relies on, and without 0xFF no field is all ones, the mark DPX uses for an
        // undefined value.
        std::generate(file_.begin(), file_.end(), [&] { return 1 + random() % 0xEE; });
        Put(0, GetParam() == std::endian::big ? "SDPX" : "XPDS");
        // These four bytes are the image data offset, which would be noise otherwise.
        std::fill_n(&file_[4], 4, 0);
        Put(2048, "ORSAN_RAW");
        file_[2057] = file_[2080] = 0;
        // The first five head a part whose fields start two bytes later, such as 13667 and 13669.
        // The last two are themselves the first byte of a record's versionPair.
        for (const size_t version : {2081, 2147, 4067, 7907, 13667, 15587, 15715}) file_[version] = 1;
        file_[2083] = 0xE2;
        frame_ = PavVRFFrame::CreateFromMemory(file_.data(), file_.size());
        ASSERT_TRUE(frame_);
    }

    /// The fields must follow each other from `first`, and their last byte must be at `last`.
    template <class... Fields>
    void ExpectRun(size_t first, size_t last, const Fields&... fields) {
        // The fold runs from left to right, so the arguments must stand in file order. A field of
        // the wrong width shifts all that follow, and one left out at the end is caught by `last`,
        // which is inclusive.
        size_t offset = first;
        (ExpectNext(offset, fields), ...);
        EXPECT_EQ(offset, last + 1) << "the run from " << first;
    }

    test::Bytes file_ = test::Bytes(16000);
    std::shared_ptr<PavVRFFrame> frame_;

private:
    void Put(size_t offset, std::string_view text) { std::copy(text.begin(), text.end(), &file_[offset]); }

    template <class T>
    void ExpectNext(size_t& offset, const T& field) {
        // The field is compared through its memory, so the host must be little-endian for the
        // reversal below to be right: 0x2021 lies in memory as 21 20 and, reversed, matches a
        // big-endian file.
        static_assert(std::is_arithmetic_v<T> && std::endian::native == std::endian::little);
        test::Bytes found(sizeof field);
        std::memcpy(found.data(), &field, sizeof field);
        if (GetParam() == std::endian::big) std::reverse(found.begin(), found.end());
        // Bytes are compared instead of values, because noise read as a float may be a NaN, which
        // equals nothing, itself included.
        EXPECT_EQ(found, test::Bytes(&file_[offset], &file_[offset + sizeof field])) << "at " << offset;
        offset += sizeof field;
    }

    template <class T, size_t Count>
    void ExpectNext(size_t& offset, const std::array<T, Count>& field) {
        // Each element is reversed by itself, since byte order applies within a number and not to
        // the sequence of an array. Nested arrays come back to this overload.
        for (const T& element : field) ExpectNext(offset, element);
    }

    template <size_t Width>
    void ExpectNext(size_t& offset, const FixedText<Width>& field) {
        // Text() must reach the full width because the noise has no zero; the loop then compares
        // every stored character.
        EXPECT_EQ(field.Text().size(), Width) << "at " << offset;
        for (const char character : field.Stored()) ExpectNext(offset, character);
    }
};

// A missing record fails the test but yields a default one, so that the caller can go on without
// touching a null pointer. The result is a copy and keeps its content when the file changes later.
template <class Record>
Record Present(const std::shared_ptr<Record>& record) {
    EXPECT_TRUE(record);
    return record ? *record : Record{};
}

TEST_P(RecordLayout, DpxFileAndImageHeaders) {
    const auto f = Present(frame_->GetFileInfo());
    ExpectRun(0, 35, f.magic, f.imageDataOffset, f.version, f.fileSize, f.dittoKey, f.genericHeaderLength,
              f.industryHeaderLength, f.userDataLength);
    ExpectRun(36, 663, f.fileName, f.creationTime, f.creator, f.projectName, f.rightsStatement,
              f.encryptionKey);

    const auto image = Present(frame_->GetImageInfo());
    ExpectRun(768, 779, image.orientation, image.elementCount, image.pixelsPerLine, image.linesPerElement);
    // The elements are 72 bytes apart: the first covers 780 to 851, the second 852 to 923.
    for (size_t i = 0; i < 8; ++i) {
        const DpxImageElement& e = image.elements[i];
        ExpectRun(780 + 72 * i, 851 + 72 * i, e.dataSign, e.referenceLowCode, e.referenceLowQuantity,
                  e.referenceHighCode, e.referenceHighQuantity, e.descriptor, e.transferCharacteristic,
                  e.colorimetricSpecification, e.bitDepth, e.packing, e.encoding, e.dataOffset,
                  e.endOfLinePadding, e.endOfImagePadding, e.description);
    }
}

TEST_P(RecordLayout, DpxSourceFilmAndTelevisionHeaders) {
    const auto s = Present(frame_->GetImageSourceInfo());
    ExpectRun(1408, 1643, s.xOffset, s.yOffset, s.xCenter, s.yCenter, s.xOriginalSize, s.yOriginalSize,
              s.fileName, s.creationTime, s.deviceName, s.deviceSerialNumber, s.borderValidity,
              s.pixelAspectHorizontal, s.pixelAspectVertical, s.xScannedSize, s.yScannedSize);

    // The film record does not follow directly: bytes 1644 to 1663 lie between it and the end of
    // the source header, so it needs a run of its own.
    const auto f = Present(frame_->GetMotionPictureFilmInfo());
    ExpectRun(1664, 1863, f.manufacturerId, f.filmType, f.perforationOffset, f.prefix, f.count, f.format,
              f.framePosition, f.sequenceLength, f.heldCount, f.frameRate, f.shutterAngle,
              f.frameIdentification, f.slateInformation);

    const auto t = Present(frame_->GetTelevisionInfo());
    ExpectRun(1920, 1971, t.timeCode, t.userBits, t.interlace, t.fieldNumber, t.videoSignalStandard,
              t.padding, t.horizontalSamplingRate, t.verticalSamplingRate, t.frameRate, t.timeOffset, t.gamma,
              t.blackLevel, t.blackGain, t.breakpoint, t.whiteLevel, t.integrationTime);
}

TEST_P(RecordLayout, CaptureAndPeripheralPixels) {
    const auto c = Present(frame_->GetCaptureMetadata());
    ExpectRun(2083, 2103, c.cfaCode, c.byte2084, c.imageHeight, c.imageWidth, c.frameHeight, c.frameWidth,
              c.captureRate.bits, c.frameRate.bits, c.bitsPerSampleCode, c.word2098, c.word2100, c.modelCode,
              c.byte2103);
    // The stored code is 0xE2, so the upper four bits must not count towards the pattern.
    EXPECT_EQ(c.CfaPattern(), 2);

    const auto p = Present(frame_->GetPeripheralPixelInfo());
    ExpectRun(2115, 2121, p.peripheralWidth, p.peripheralHeight, p.marginRight, p.marginLeft, p.marginTop,
              p.marginBottom, p.skipColumns);
}

TEST_P(RecordLayout, Block1) {
    // The three records of this block take 256 bytes each and follow one another without a gap, so
    // one starts where the last run ended plus one.
    const auto d = Present(frame_->GetDeviceInfo());
    ExpectRun(2149, 2404, d.modelName, d.firmwareVersion, d.serialNumber, d.word2239, d.text2241, d.text2321,
              d.byte2333, d.word2334, d.word2336, d.pairs2338, d.bytes2354, d.byte2358, d.rest);

    const auto e = Present(frame_->GetDeviceInfo2());
    ExpectRun(2405, 2660, e.bytes2405, e.text2451, e.byte2483, e.rest);

    const auto c = Present(frame_->GetRelatedClipInfo());
    ExpectRun(2661, 2916, c.clipName, c.bytes2693, c.bytes2725, c.byte2789, c.byte2790, c.byte2791,
              c.bytes2792, c.rest);
}

TEST_P(RecordLayout, Block2) {
    const auto l = Present(frame_->GetLensMetadata());
    ExpectRun(4069, 4324, l.focalLength, l.word4071, l.word4073, l.byte4075, l.focusPosition,
              l.apertureF.halves, l.ndFilter, l.apertureT.halves, l.apertureKind, l.rest);

    // One record in three runs, each starting at the byte after the former; a failure then names
    // the part that it lies in. The 32 bytes from 4549 up to the next record are not covered.
    const auto p = Present(frame_->GetProcessMetadata());
    ExpectRun(4325, 4339, p.byte4325, p.byte4326, p.shutterKind, p.shutterValues[0].halves,
              p.shutterValues[1].halves, p.shutterValues[2].halves);
    ExpectRun(4340, 4351, p.whiteBalanceMode, p.whiteBalancePreset, p.colorTemperature,
              p.whiteBalanceAdjustment, p.levelR, p.levelB, p.levelG, p.byte4351);
    ExpectRun(4352, 4548, p.isoSpeed, p.gain, p.colorSpace, p.gammaType, p.byte4360, p.byte4361, p.byte4362,
              p.tint, p.byte4364, p.colorMatrix, p.rest);

    const auto v = Present(frame_->GetVFXMetadata());
    ExpectRun(4581, 4836, v.word4581, v.bytes4583, v.word4585, v.bytes4587, v.rest);
}

TEST_P(RecordLayout, Block4) {
    // The runs leave out bytes 7917 to 7930.
    ExpectRun(7909, 7916, Present(frame_->GetIndividualWBGain()).gains);
    const auto shot = Present(frame_->GetWBGainShooting());
    // Two records share this run: the colour matrix comes first, and the shooting gains must start
    // right behind its last entry.
    ExpectRun(7931, 7952, Present(frame_->GetIndividualColorMatrix()).entries, shot.gainR, shot.gainB);
}

TEST_P(RecordLayout, Block7) {
    // The version byte at 13667 is still 1 from SetUp, which selects the first of two layouts that
    // both begin at 13669.
    const auto a = Present(frame_->GetWhiteBlancePacket());
    ExpectRun(13669, 13746, a.measuredPoints, a.hueTerms, a.saturation, a.shotGains, a.blackLevels,
              a.chromaGains, a.afterChroma);

    // Changed under the open frame, which must see version 2 at the next request.
    file_[13667] = 2;
    const auto b = Present(frame_->GetWhiteBalancePacket2());
    ExpectRun(13669, 13804, b.shotGainR, b.shotGainB, b.levelR, b.levelB, b.measuredPoints, b.blackLevels,
              b.referenceGainsR, b.referenceGainsB, b.colorMatrix);
    // The second layout has no place for these two, so they must be 0 and not some byte of the
    // noise.
    EXPECT_EQ(b.levelG, 0);
    EXPECT_EQ(b.offset, 0);

    ExpectRun(13923, 14724, Present(frame_->GetLensPacket()).values);
    const auto s = Present(frame_->GetRshdReg());
    // The three values at the end come from the frame itself and not from the record, but they
    // follow its table directly.
    ExpectRun(14947, 15476, s.firstWord, s.parameters, s.table, frame_->GetBlock7Value1(),
              frame_->GetBlock7Value2(), frame_->GetBlock7Value3());
}

TEST_P(RecordLayout, TrailingRecords) {
    const auto c = Present(frame_->GetClipMetadata());
    // Unlike in the numbered blocks, the version belongs to the record, so the run begins at the
    // version itself.
    ExpectRun(15587, 15714, c.versionPair, c.word15589, c.text15591, c.text15607, c.text15615, c.byte15631,
              c.byte15632, c.long15633, c.rest);

    const auto h = Present(frame_->GetHighlightPriorityInfo());
    ExpectRun(15715, 15746, h.versionPair, h.byte15717, h.byte15718, h.dynamicRange, h.byte15723, h.long15724,
              h.rest);
}

TEST_P(RecordLayout, WholeBlocks) {
    int32_t number = 0;
    // Blocks are 1920 bytes apart and are numbered from 1: block 2 starts at 2147 + 1920 = 4067,
    // and block 7 ends at 15586.
    for (const size_t start : {2147, 4067, 5987, 7907, 9827, 11747, 13667}) {
        ExpectRun(start, start + 1919, Present(frame_->GetMetadataBlock(++number)).bytes);
    }
    EXPECT_FALSE(frame_->GetMetadataBlock(0));
    EXPECT_FALSE(frame_->GetMetadataBlock(8));

    // A file of 14000 bytes holds only the first 333 bytes of block 7. The block is still given,
    // with zeros for the other 1587.
    const auto cutShort = Present(PavVRFFrame::CreateFromMemory(file_.data(), 14000)->GetMetadataBlock(7));
    // Zeroing the tail afterwards turns the file into the expected block. It does not touch the
    // copy that Present returned.
    std::fill(file_.begin() + 14000, file_.end(), 0);
    ExpectRun(13667, 15586, cutShort.bytes);
}

INSTANTIATE_TEST_SUITE_P(ByteOrders, RecordLayout, testing::Values(std::endian::big, std::endian::little));

}  // namespace
}  // namespace pav
