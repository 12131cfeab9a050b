/*
 * Checks the answers of PavGetImageInfo item by item, for single frame files and for movie frames.
 * Tests write a header, overwrite chosen fields and list item codes with the exact bytes or the
 * error they expect. ExpectItems makes the calls and compares the whole output buffer, so stray
 * writes show up as well as wrong values. Later tests cover values that are worked out from
 * others, such as ISO from gain or a temperature from white balance gains.
 */
#include <gtest/gtest.h>

#include "sdk/prepare/request_edits.h"
#include "support/sdk_host.h"
#include "support/single_frame_writer.h"

namespace pav::test {
namespace {

using enum MoviePack;

// Fills the output before a call, so bytes that the call leaves alone can be told from zeros it
// wrote.
constexpr uint8_t kUntouched = 0xEE;
// Larger than the widest answer expected here, a text of 80 bytes, so an overlong write still
// lands in the buffer and is seen.
constexpr size_t kRoom = 100;

/// What a call must leave at the start of the buffer; nothing when it fails.
struct Answer {
    // Both constructors convert implicitly, which lets a table row give either written fields or
    // an error code as its answer.
    Answer(const ByteWriter& written) : bytes(written.Done()) {}
    Answer(PavError failure) : result(failure) {}

    Bytes bytes;
    PavError result = kPavError_None;
};

struct Item {
    uint32_t code;
    Answer answer;
};

// Answers are compared as little-endian bytes, while the fields put into single frame headers
// below are big-endian.
ByteWriter U8(uint8_t value) {
    return Little().U8(value);
}

ByteWriter U16(uint16_t value) {
    return Little().U16(value);
}

ByteWriter U32(uint32_t value) {
    return Little().U32(value);
}

ByteWriter F32(float value) {
    return Little().F32(value);
}

ByteWriter Text(std::string_view text, size_t width) {
    return Little().Text(text, width);
}

// The extra byte is the terminating zero, which the call has to write too.
ByteWriter Name(std::string_view text) {
    return Text(text, text.size() + 1);
}

void ExpectItems(uint32_t format, const Bytes& header, std::initializer_list<Item> items) {
    for (const Item& item : items) {
        SCOPED_TRACE(testing::Message() << "code 0x" << std::hex << item.code);
        // The call gets the address of the second byte. The first one guards against writes before
        // the buffer, and the odd address shows that the output need not be aligned.
        Bytes output(kRoom + 1, kUntouched);
        // Planting a text first proves that a failing call sets its own message and does not leave
        // an older one in place.
        PlantLastError();
        EXPECT_EQ(PavGetImageInfo(format, header.data(), header.size(), item.code, &output[1]),
                  item.answer.result);
        if (item.answer.result != kPavError_None) {
            EXPECT_NE(LastErrorText(), kPlantedError);
        }
        // A failure has no bytes, so the buffer must then be wholly untouched; after a success
        // only the bytes past the answer must be.
        Bytes expected = Join({{kUntouched}, item.answer.bytes});
        expected.resize(output.size(), kUntouched);
        EXPECT_EQ(output, expected);
    }
}

void ExpectOfFile(const FrameDescription& frame, std::initializer_list<Item> items) {
    ExpectItems(kPavFormat_SingleFrame, WriteSingleFrameHeader(frame), items);
}

void ExpectOfMovie(const Bytes& header, std::initializer_list<Item> items) {
    ExpectItems(kPavFormat_MovieFrame, header, items);
}

// Shot's matrix in units of 2048: 2048 gives 1, -1024 gives -0.5 and 4096 gives 2.
const ByteWriter kMatrix = F32(1).F32(-0.5F).F32(0).F32(0).F32(1).F32(0).F32(0).F32(0).F32(2);

// Sets values that several answers share, so that the tests for files and movies can be compared.
// A movie frame reports the gains divided by eight: 1600 becomes 200 and 2000 becomes 250.
FrameDescription Shot(FrameVariant variant) {
    FrameDescription frame = DescribeFrame(variant);
    frame.gainR = 1600;
    frame.gainB = 2000;
    frame.colorTemperature = 4300;
    frame.colorMatrix = {2048, -1024, 0, 0, 2048, 0, 0, 0, 4096};
    return frame;
}

TEST(ImageInfo, NamesNeedNoFrame) {
    ExpectItems(0, {},
                {{0x89290103, Name("Tolvan Gamut")},
                 {0x89290208, Name("Orsan Log / Orsan Log 2")},
                 {0x89290301, Name("MovieType1")},
                 {0x8929020A, kPavError_InvalidParameter}});
    // The message is that of the last row, so the failing code has to stay at the end of the list.
    EXPECT_EQ(LastErrorText(), "formatId(00000000) is unknown.");
    EXPECT_EQ(PavGetImageInfo(0, nullptr, 0, kPavInfo_NameUnknown, nullptr), kPavError_InvalidParameter);
    EXPECT_EQ(LastErrorText(), "output must not be null.");
}

TEST(ImageInfo, NeedsAFrameOfTheStatedKindAndABuffer) {
    const Bytes file = WriteSingleFrameHeader({});
    // A header of the right size but full of zeros is refused, so the size alone does not make a
    // frame.
    ExpectItems(kPavFormat_SingleFrame, Bytes(file.size()), {{1, kPavError_InvalidParameter}});
    ExpectItems(kPavFormat_MovieFrame, {}, {{1, kPavError_InvalidParameter}});
    EXPECT_EQ(LastErrorText(), "Unknown file format.");
    ExpectItems(0x10003, file, {{1, kPavError_InvalidParameter}});
    // One byte more than the 65536 of a file is already too many.
    ExpectItems(kPavFormat_SingleFrame, Join({file, {0}}), {{1, kPavError_InvalidParameter}});
    EXPECT_EQ(LastErrorText(), "inDataSize(65537(Data) + 0(Header) byte) is not supported.");
    EXPECT_EQ(PavGetImageInfo(kPavFormat_SingleFrame, file.data(), file.size(), 1, nullptr),
              kPavError_InvalidParameter);
}

// clang-format off
TEST(ImageInfo, ItemsOfASingleFrameFile) {
    Bytes file = WriteSingleFrameHeader(Shot(FrameVariant::kRawCurve));
    // The two numbers come back in the opposite order: 4 then 3 in the header, 3 then 4 from item
    // 0x10007.
    Overwrite(file, 1628, Big().U32(4).U32(3));
    Overwrite(file, 1712, Big().U32(77));
    Overwrite(file, 1924, Big().U32(0xCAFE));
    // The top bit is not part of the number, so item 0x10003 answers 60.
    Overwrite(file, 2093, Big().U16(0x8000 | 60));
    Overwrite(file, 2358, Big().U8(5));
    // The neighbouring bytes 1, 2 and 3 differ so that an offset wrong by one shows: items 0x40004
    // and 0x40005 must give 2 and 3.
    Overwrite(file, 2661, Big().Text("A001", 32).Text("second", 32).Text("third", 64).U8(1).U8(2).U8(3));
    Overwrite(file, 4069, Big().U16(350).At(7).U32(0x01020304).U16(5).U16(6).U16(64).U16(7).U16(8).U8(1));
    Overwrite(file, 4327, Big().U8(0).U16(1).U16(2).U16(1).U16(50).U16(3).U16(4).U8(3).U8(9));
    Overwrite(file, 4344, Big().U8(11));
    Overwrite(file, 4360, Big().U8(12).U8(13).U8(0).U8(125));
    // The zero between 21 and 22 is a field that neither item 0x70001 nor 0x70002 may pick up.
    Overwrite(file, 4581, Big().U16(21).U16(0).U16(22));
    // An empty writer, as for 0x20002, means success with nothing written, which is not the same
    // as an error.
    ExpectItems(kPavFormat_SingleFrame, file, {
        {1, U16(64)}, {2, U16(48)}, {3, U8(12)}, {4, U32(65536)}, {5, U32(65536)}, {6, U16(80)}, {7, U16(64)},
        {0x10001, U32(77)}, {0x10002, U32(0x01000000)}, {0x10003, U16(60)}, {0x10004, U32(1)},
        {0x10005, U16(24)}, {0x10006, U32(0)}, {0x10007, U32(3).U32(4)},
        {0x20001, Text("2023:05:06:07:08:09+0900", 24)}, {0x20002, Little()}, {0x20003, F32(180)},
        {0x20004, U32(0xCAFE)},
        {0x30001, Text("IVU Elm", 30)}, {0x30002, Text("1.0.0.0", 30)}, {0x30003, Text("000123456789", 30)},
        {0x30004, Text("50mm F1.4", 80)}, {0x30005, U8(5)},
        {0x40001, Text("A001", 32)}, {0x40002, Text("second", 32)}, {0x40003, Text("third", 64)},
        {0x40004, U8(2)}, {0x40005, U8(3)},
        {0x50001, U16(350)}, {0x50002, U32(0x01020304)}, {0x50003, U32(0xFFFFFFFF)}, {0x50004, U16(64)},
        {0x50005, U16(7).U16(8)},
        {0x60001, U8(0)}, {0x60002, U16(1).U16(50)}, {0x60003, U8(3)}, {0x60004, U8(9)}, {0x60005, U16(4300)},
        {0x60006, U8(11)}, {0x60007, U32(800)}, {0x60008, U8(12)}, {0x60009, U8(13)}, {0x60010, U8(6)},
        {0x60011, U8(10)}, {0x60012, U16(65535)}, {0x60013, U8(253)}, {0x60014, U16(1600)},
        {0x60015, U16(2000)}, {0x60016, U16(1024)}, {0x60017, kMatrix},
        {0x70001, U16(21)}, {0x70002, U16(22)}, {0x80001, U32(1)}, {0x80002, U32(800)}, {0x90001, U16(2)},
        {0x89290001, Name("IVU Elm D55 Ver. 1.0 Type A")},
        {0x89290022, Name("IVU Elm Tungsten Ver. 1.0 Type A")}, {0x89290402, U32(7)},
    });
}

TEST(ImageInfo, ItemsOfAMovieFrame) {
    // No field is overwritten here, so the answers come from the description and the writer's own
    // values. Items 4 and 5, which a single frame file answers, are refused for a movie.
    ExpectOfMovie(WriteMovieHeader(Shot(FrameVariant::kRawCurve)), {
        {1, U16(64)}, {2, U16(48)}, {3, U8(12)}, {4, kPavError_InvalidParameter}, {5, kPavError_InvalidParameter},
        {6, U16(80)}, {7, U16(64)},
        {0x10001, kPavError_InvalidParameter}, {0x10002, kPavError_InvalidParameter}, {0x10003, U16(24)},
        {0x10004, U32(1)}, {0x10005, U16(24)}, {0x10006, U32(1)}, {0x10007, U32(1).U32(1)},
        {0x20001, Text("2023:05:06:07:08:09+0900", 24)}, {0x20002, Little()}, {0x20003, F32(180)},
        {0x20004, U32(0x12345678)},
        {0x30001, Text("IVU Elm", 30)}, {0x30002, Text("1.0.0.0", 30)}, {0x30003, Text("000123456789", 30)},
        {0x30004, Text("50mm F1.4", 80)}, {0x30005, U8(0)},
        {0x40001, Text("", 32)}, {0x40002, Text("", 32)}, {0x40003, Text("", 64)}, {0x40004, U8(30)},
        {0x40005, U8(29)},
        {0x50001, U16(500)}, {0x50002, F32(2.5F)}, {0x50003, F32(2.8F)}, {0x50004, U16(65535)},
        {0x50005, U32(0xFFFFFFFF)},
        {0x60001, U8(1)}, {0x60002, U16(1).U16(48)}, {0x60003, U8(1)}, {0x60004, U8(0)}, {0x60005, U16(4300)},
        {0x60006, U8(0)}, {0x60007, U32(800)}, {0x60008, U8(101)}, {0x60009, U8(25)}, {0x60010, U8(0)},
        {0x60011, U8(0)}, {0x60012, U16(65535)}, {0x60013, U8(128)}, {0x60014, U16(200)}, {0x60015, U16(250)},
        {0x60016, U16(128)}, {0x60017, kMatrix},
        {0x70001, U16(65535)}, {0x70002, U16(65535)}, {0x80001, U32(1)}, {0x80002, U32(800)},
        {0x90001, U16(257)},
        {0x89290001, Name("IVU Elm D55 Ver. 1.0 Type A")},
        {0x89290022, Name("IVU Elm Tungsten Ver. 1.0 Type A")}, {0x89290402, U32(7)},
    });
}

// Leaves the same three packs out of two kinds of frame. The kind with the second packet still
// answers from its other metadata, while the raw curve frame has to refuse.
TEST(ImageInfo, OnlyFullMetadataStandsInForMissingPacks) {
    const std::vector<MoviePack> missing = {kWhiteBalance, kImgProcessing, kMenuSetting};
    FrameDescription frame = Shot(FrameVariant::kSecondPacket);
    frame.bitsPerSample = 14;
    frame.dynamicRange = 8000;
    frame.lens.peripheral.on = true;
    frame.movieModelId = 0x80000450;
    // The matrix comes out at half of kMatrix, since the unit here is 4096: 2048 gives 0.5 and
    // 4096 gives 1.
    ExpectOfMovie(WriteMovieHeader(frame, missing), {
        {3, U8(12)}, {0x40004, U8(255)}, {0x60003, U8(1)}, {0x60004, U8(255)}, {0x60005, U16(4300)},
        {0x60006, U8(0)}, {0x60008, U8(0)}, {0x60009, U8(1)}, {0x60010, U8(0)}, {0x60011, U8(254)},
        {0x60013, U8(0)}, {0x60014, U16(200)}, {0x60015, U16(250)}, {0x60016, U16(128)},
        {0x60017, F32(0.5F).F32(-0.25F).F32(0).F32(0).F32(0.5F).F32(0).F32(0).F32(0).F32(1)},
        {0x90001, U16(513)}, {0x89290402, U32(5)}, {0x89290001, Name("IVU Alder D55 Ver. 1.0 Type A")},
    });
    for (const uint32_t code : {0x40004, 0x60003, 0x60005, 0x60006, 0x60008, 0x60009, 0x60011, 0x60014, 0x60016,
                                0x60017}) {
        ExpectOfMovie(WriteMovieHeader(Shot(FrameVariant::kRawCurve), missing), {{code, kPavError_InvalidParameter}});
    }
}
// clang-format on

TEST(ImageInfo, EstimatesTheTemperatureOfAnAutomaticBalance) {
    for (const FrameVariant variant : {FrameVariant::kFirstPacket, FrameVariant::kSecondPacket}) {
        FrameDescription frame = {.variant = variant, .colorTemperatureFixed = true};
        // The gains are stored at eight times the scale of the reference gains. Balanced to
        // exactly those references, the frame must be estimated at about 3200 kelvin.
        frame.gainR = frame.referenceGains[0] * 8;
        frame.gainB = frame.referenceGains[1] * 8;
        const Bytes header = WriteMovieHeader(frame, {kWhiteBalance});
        uint16_t kelvin = 0;
        ASSERT_EQ(PavGetImageInfo(kPavFormat_MovieFrame, header.data(), header.size(), 0x60005, &kelvin), 0U);
        EXPECT_NEAR(kelvin, 3200, 50);

        // With red raised this far and blue left as it was, the pair matches no temperature, and
        // the call must refuse instead of guessing.
        frame.gainR = 1024 * 8;
        ExpectOfMovie(WriteMovieHeader(frame, {kWhiteBalance}), {{0x60005, kPavError_InvalidParameter}});
    }
}

TEST(ImageInfo, FractionsOfTheExposurePack) {
    // Builds an exposure pack with one fraction at offset and, at kindOffset, the byte that says
    // how the fraction is to be read.
    const auto with = [](size_t offset, const ByteWriter& fields, size_t kindOffset, uint8_t kind) {
        Bytes pack = WriteMoviePack({}, kExposure);
        pack[kindOffset] = kind;
        Overwrite(pack, offset, fields);
        return MakeBox("TMPL", pack);
    };
    // 345 / 2 gives 172.5. The zero denominator in the next case must be refused before any
    // division.
    ExpectOfMovie(with(16, U16(345).U16(2), 37, 2), {{kPavInfo_ShutterAngle, F32(172.5F)}});
    ExpectOfMovie(with(16, U16(1).U16(0), 37, 1), {{kPavInfo_ShutterAngle, kPavError_InvalidParameter}});
    // Kind 1 is an exponent of two: 13 / 2 is cut to 6, and 2 to the 6 is 64. An exponent of 99
    // cannot fit the 16-bit answer. Kind 2 is a transmission, so 2 / 32 gives a factor of 16.
    ExpectOfMovie(with(28, U16(13).U16(2), 39, 1), {{kPavInfo_NDFilter, U16(64)}});
    ExpectOfMovie(with(28, U16(99).U16(1), 39, 1), {{kPavInfo_NDFilter, kPavError_InvalidParameter}});
    ExpectOfMovie(with(28, U16(2).U16(32), 39, 2), {{kPavInfo_NDFilter, U16(16)}});
    ExpectOfMovie(with(24, U32(0), 38, 1), {{kPavInfo_RecordedISO, U32(-1)}, {kPavInfo_ISO, U32(-1)}});
    // The numerator is offset by 0x80000000, so this is -3 / 1. In hundredths around 32768 that
    // makes 32468, and a gain of -3 dB takes an ISO of 200 down to about 142.
    ExpectOfMovie(with(20, U32(0x80000000 - 3).U32(1), 38, 2),
                  {{kPavInfo_Gain, U16(32468)}, {kPavInfo_ISO, U32(142)}});
}

TEST(ImageInfo, IsoOfASingleFrameFileFollowsItsGainAndFirmware) {
    // The empty iso leaves the file without a stated value, so the answer has to be worked out
    // from gainCode.
    FrameDescription frame = {.variant = FrameVariant::kLog, .gamma = FrameGamma::kOrsanLog, .iso = {}};
    // A step of 100 in the code is 1 dB, so the 600 between 32568 and 33168 double the ISO from
    // 500 to 1000. The value 718 shows that a result need not be a usual ISO step, and -1 is
    // answered where the gain is too low.
    for (const auto& [gain, iso] :
         {std::pair{33168, 1000}, {32568, 500}, {34168, 3200}, {32868, 718}, {31100, -1}}) {
        frame.gainCode = gain;
        ExpectOfFile(frame, {{kPavInfo_ISO, U32(iso)}});
    }
    // Assigning a whole new description also puts the variant and gamma back to their defaults.
    // From here on, model and firmware decide.
    frame = {.modelName = "IVU Juniper", .firmware = "1.0.3.1", .iso = {}, .gainCode = 34568};
    ExpectOfFile(frame, {{kPavInfo_CanChangeISO, U32(1)}, {kPavInfo_ISO, U32(3200)}});
    frame.modelName = "IVU Fir";
    ExpectOfFile(frame, {{kPavInfo_CanChangeISO, U32(0)}, {kPavInfo_ISO, kPavError_InvalidParameter}});
}

TEST(ImageInfo, AcesNameOfALogFileFollowsGamutAndTemperature) {
    FrameDescription frame = {
        .gamma = FrameGamma::kOrsanLog, .gamut = FrameGamut::kTolvan, .colorTemperature = 3800};
    // 3800 is the last temperature that counts as tungsten, and 3801 already gets the D55 name.
    // The gamut picks the type letter at the end.
    ExpectOfFile(frame, {{kPavInfo_AcesIDTName, Name("IVU Dogwood Tungsten Ver. 1.1 Type D")}});
    frame.colorTemperature = 3801;
    frame.gamut = FrameGamut::kMirel;
    ExpectOfFile(frame, {{kPavInfo_AcesIDTName, Name("IVU Dogwood D55 Ver. 1.1 Type C")}});
    frame.gamma = FrameGamma::kOrsanLog2;
    ExpectOfFile(frame, {{kPavInfo_AcesIDTNameD55, kPavError_NotSupported}});
}

}  // namespace
}  // namespace pav::test
