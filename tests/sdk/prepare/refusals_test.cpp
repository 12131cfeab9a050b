/*
 * Spoils sound requests one at a time and checks the exact code and text of each refusal, along
 * with an output buffer that must stay as it was. ExpectRefusals does the work: it takes a request
 * that develops, copies it for each row and lets the row's function damage the copy. The tables go
 * from the host's records through the frame's limits to the metadata of single files and movies.
 * Two further tests cover gains that must be accepted and processes made for other work.
 */
#include <cmath>
#include <utility>

#include "sdk/frame_fixture.h"
#include "sdk/prepare/request_edits.h"
#include "support/sdk_host.h"
#include "support/single_frame_writer.h"

namespace pav::test {
namespace {

using Refusals = SdkTest;
using R = HostRequest&;
using enum FrameVariant;
using enum MoviePack;

constexpr const char* kTimedMetadata = "Failed to read parameters in TimedMetadata.";
constexpr const char* kDeveloping = "Failed to read parameters for developing.";
// The range gives the height before the width, so this is a frame 64 wide and 48 high.
constexpr const char* kCropRange = "PavResParam::crop must be in the range (0, 0) - (48, 64).";

// One row of a table. The function is a plain pointer, so its lambdas can capture nothing and have
// to build all they need from the request.
struct Refusal {
    const char* text;
    void (*spoil)(HostRequest&);
    PavError code = kPavError_InvalidParameter;
};

void ExpectRefusals(const HostRequest& sound, std::initializer_list<Refusal> refusals) {
    const HostProcess process;
    // The sound request has to succeed first; otherwise the refusals below could have a cause that
    // the rows did not plant.
    ASSERT_EQ(process.GetImage(sound).result, kPavError_None) << LastErrorText();
    // Numbers the rows for the trace, since several of them share one text.
    int row = 0;
    for (const Refusal& refusal : refusals) {
        SCOPED_TRACE(testing::Message() << "row " << row++ << ": " << refusal.text);
        HostRequest request = sound;
        refusal.spoil(request);
        // A buffer of one byte asks for the size, which a refused request has none of.
        for (const size_t capacity : {kSmallCapacity, size_t{1}}) {
            // Done before each call, so that the second capacity cannot pass on the text that the
            // first one left behind.
            PlantLastError();
            // The fill pattern reveals any byte written during a refusal.
            Bytes output(kSmallCapacity, 0xAB);
            // Starts at 1, so the 0 expected below has to come from the call itself.
            uint32_t written = 1;
            EXPECT_EQ(process.GetImage(request, output.data(), capacity, written), refusal.code);
            EXPECT_EQ(LastErrorText(), refusal.text);
            EXPECT_EQ(written, 0u);
            EXPECT_EQ(output, Bytes(kSmallCapacity, 0xAB));
        }
    }
}

// The header of a frame that differs from the variant's usual one by `change`.
Bytes Movie(FrameVariant variant, void (*change)(FrameDescription&)) {
    FrameDescription frame = DescribeFrame(variant);
    change(frame);
    return WriteMovieHeader(frame);
}

Bytes File(
    FrameVariant variant, void (*change)(FrameDescription&) = [](FrameDescription&) {}) {
    FrameDescription frame = DescribeFrame(variant);
    change(frame);
    return WriteSingleFrameHeader(frame);
}

// Swaps the header as well as the type, so rows using it end up with a raw curve frame whatever
// the table started from.
void AsDebayered(HostRequest& request) {
    request.header = File(kRawCurve);
    request.resParam.inDataType = kPavDataType_RGBDebayered;
}

// Sizes the data so that it and the header together make the smallest packed file. A row that
// changes the header must do so before calling this, because the length depends on it.
void AsPacked(HostRequest& request) {
    request.data.resize(kSmallestPackedFileSize - request.header.size());
    request.resParam.inDataType = kPavDataType_TEV;
}

// clang-format off
TEST_F(Refusals, OfTheRecords) {
    // Many rows spoil two fields at once, and the text names the one that has to be checked first;
    // these rows pin the order of validation. With debayerSetting and downscale both 4, for
    // example, debayerSetting is reported. Numbers in the texts are hexadecimal, with or without
    // padding: type 17 appears as 11 and layout 53 as 0x00000035. Which decode levels are known
    // depends on the input type, so level 8 is refused here once the type is 16.
    ExpectRefusals(FlatRequest(DescribeFrame(kRawCurve), kPavFormat_SingleFrame), {
        {"inDataSize(10240(Data) + 65536(Header) byte) is not supported.",
         [](R r) { r.resParam.inDataType = 1, r.layout.bitsPerSample = 9; }},
        {"inHeaderSize(65537 byte) is not supported.", [](R r) { AsDebayered(r), r.header.push_back(0); }},
        {"bitsPerSample(9) is unknown.", [](R r) { r.layout = {9, 5, 0, 1}; }},
        {"samplesPerPixel(5) is unknown.", [](R r) { r.layout = {8, 5, 0, 1}; }},
        {"Invalid combination: BitsPerSample(10) - SamplesPerPixel(3) - SampleSequence(0x00000035)",
         [](R r) { r.layout = {10, 3, 0, 53}, r.devParam.WBSetting = 6; }},
        {"PavDevParam::WBSetting(00000006) is unknown.", [](R r) { r.devParam.WBSetting = r.devParam.acesIDT = 6; }},
        {"PavDevParam::acesIDT(00000003) is unknown.", [](R r) { r.devParam.acesIDT = r.devParam.ISOSetting = 3; }},
        {"PavDevParam::ISOSetting(00000000) is unknown.",
         [](R r) { r.devParam.ISOSetting = r.resParam.debayerSetting = 0; }},
        {"When PavDevParam::WBSetting is 3, PavResParam::inDataType must be TEV or PAVDecompressed.",
         [](R r) { r.devParam.WBSetting = 3, r.resParam.inDataType = 16; }},
        {"PavDevParam::tint is not a number.", [](R r) { r.devParam.tint = NAN; }},
        {"PavDevParam::exposureShift is not a number.", [](R r) { r.devParam.exposureShift = NAN; }},
        {"PavResParam::debayerSetting(00000004) is unknown.",
         [](R r) { r.resParam.debayerSetting = r.resParam.downscale = 4; }},
        {"PavResParam::downscale(f0000004) is unknown.", [](R r) { r.resParam.downscale = 0xF0000004; }},
        {"PavResParam::downscale(f9290100) is unknown.", [](R r) { r.resParam.downscale = 0xF9290100; }},
        {"When PavResParam::debayerSetting is 1, kPavDownscaleBayer2/Bayer4 cannot be specified for "
         "PavResParam::downscale.",
         [](R r) { r.resParam.debayerSetting = 1, r.resParam.downscale = 0xF0000103, r.resParam.decodeLevel = 2; }},
        {"When PavResParam::debayerSetting is 1, PavResParam::decodeLevel must be kPavDecodeLevel_Full.",
         [](R r) { r.resParam.debayerSetting = 1, r.resParam.decodeLevel = 2; }},
        {"Either PavResParam::downscale or PavResParam::decodeLevel must be non-scaling.",
         [](R r) { r.resParam.downscale = kPavDownscaleNoneGuide0, r.resParam.decodeLevel = 2; }},
        {"PavResParam::frameRendering(00000003) is unknown.",
         [](R r) { r.resParam.frameRendering = r.resParam.lensSqueeze = 3; }},
        {"PavResParam::lensSqueeze(00000003) is unknown.",
         [](R r) { r.resParam.lensSqueeze = r.resParam.inBufferType = 3; }},
        {"kPavBufferType_OpenCL_Image, kPavBufferType_Metal_Texture are only for PavResParam::outBufferType.",
         [](R r) { r.resParam.inBufferType = 5; }},
        {"PavResParam::inBufferType(00000003) is unknown.",
         [](R r) { r.resParam.inBufferType = r.resParam.outBufferType = 3; }},
        {"PavResParam::outBufferType(00000003) is unknown.",
         [](R r) { r.resParam.outBufferType = r.resParam.inDataType = 3; }},
        {"PavResParam::inDataType(00000003) is unknown.", [](R r) { r.resParam.inDataType = 3; }},
        {"When PavResParam::inDataType = 11, PavResParam::outDataType must be kPavDataType_RGBDebayered or "
         "kPavDataType_RGBLUTApplied.", [](R r) { r.resParam.outDataType = 17; }},
        {"PavResParam::decodeLevel(00000003) is unknown.", [](R r) { r.resParam.decodeLevel = 3; }},
        {"PavResParam::decodeLevel(00000008) is unknown.",
         [](R r) { r.resParam.inDataType = 16, r.resParam.decodeLevel = 8; }},
        {"PavResParam::decodeLevel(00000000) is unknown.", [](R r) { AsPacked(r), r.resParam.decodeLevel = 0; }},
        {"When PavResParam::inDataType = 10, PavResParam::outDataType must be kPavDataType_TEV, "
         "kPavDataType_PAVDecompressed, kPavDataType_RGBDebayered, or kPavDataType_RGBLUTApplied.",
         [](R r) { r.resParam.inDataType = r.resParam.outDataType = 16; }},
        {"PavResParam::decodeLevel(00000000) is unknown.", [](R r) { AsDebayered(r), r.resParam.decodeLevel = 0; }},
        {"When PavResParam::inDataType = 10, PavResParam::inBufferType must be kPavBufferType_CPU",
         [](R r) { r.resParam.inDataType = 16, r.resParam.inBufferType = 2; }},
        {"When PavResParam::inDataType = 10001, PavResParam::outDataType must be kPavDataType_RGBLUTApplied.",
         [](R r) { AsDebayered(r), r.resParam.outDataType = 0x10001; }},
        {"When PavResParam::inDataType = 10001, kPavDownscaleBayer2 and kPavDownscaleBayer4 cannot be specified "
         "for PavResParam::downscale.", [](R r) { AsDebayered(r), r.resParam.downscale = 0x102; }},
        {"PavResParam::in/outBufferType is invalid for the device.", [](R r) { r.resParam.outBufferType = 5; }},
    });
}

TEST_F(Refusals, OfWhatTheFrameCannotGive) {
    // These rows depend on the frame. It is 80 x 64 with its margins, two bytes a sample, hence
    // 10240 bytes of data, and one byte less is refused. A crop at y = 1 ends at 49 of 48 rows;
    // 0xFFFFFFF0 + 32 wraps to 16 and must not pass for it. A squeeze of 1 widens 64 by 1.33 to
    // 85.12, so 84 is the even limit and 86 is too wide. An ACES row is 64 x 3 x 2 = 384 bytes, so
    // a pitch of 385 is refused.
    ExpectRefusals(FlatRequest(DescribeFrame(kLog), kPavFormat_SingleFrame), {
        {kCropRange, [](R r) { r.resParam.crop.width = 0; }},
        {kCropRange, [](R r) { r.resParam.crop.y = 1; }},
        {kCropRange, [](R r) { r.resParam.crop = {0xFFFFFFF0, 0, 32, 32}; }},
        {kCropRange, [](R r) { r.resParam.crop.width = 0xFFFFFFFF; }},
        {"PavResParam::crop must be in the range (0, 0) - (48, 84).",
         [](R r) { r.resParam.lensSqueeze = 1, r.resParam.crop.width = 86; }},
        {"PavResParam::crop is too small for this parameter.",
         [](R r) { r.resParam.crop = {1, 1, 8, 8}, r.resParam.downscale = kPavDownscaleBayer4; }},
        {"inDataSize(10239(Data) + 65536(Header) byte) is not supported.", [](R r) { r.data.pop_back(); }},
        {"inDataSize(10240(Data) + 65536(Header) byte) is not supported.", AsDebayered},
        {"inDataSize(65536(Data) + 0(Header) byte) is not supported.",
         [](R r) { r.data = std::exchange(r.header, {}), r.resParam.inDataType = 1; }},
        {"Invalid conversion: Original ColorSpace(0x00000002) - Output ColorSpace(0x00000001).",
         [](R r) { r.devParam.outColorSpace = 1; }},
        {"Invalid conversion: Original ColorSpace(RAW Gamut) - Output ColorSpace(0x00000001).",
         [](R r) { r.header = File(kRawCurve), r.devParam.outColorSpace = 1; }},
        {"Invalid conversion: Original Gamma(0x00000005)/ColorSpace(0x00000002) - Output Gamma(0x11120001)/"
         "ColorSpace(0x00000003).", [](R r) { r.devParam.outGamma = 0x11120001, r.devParam.outColorSpace = 3; }},
        {"Invalid conversion: Original Gamma(RAW OETF)/ColorSpace(RAW Gamut) - Output Gamma(0x00000001)/"
         "ColorSpace(0x99999999).", [](R r) { r.header = File(kRawCurve), r.devParam.outGamma = 1; }},
        {"Invalid conversion: Original Gamma(0x00000005)/ColorSpace(0x00000000) has no ACES input transform.",
         [](R r) { r.header[4358] = 0, r.layout.SampleSequence = 33; }, kPavError_NotSupported},
        {"rowPitch(385 byte) cannot be specified for kPavSequence_AcesHalfPlanar, whose rows are 384 bytes.",
         [](R r) { r.layout = {16, 3, 385, kPavSequence_AcesHalfPlanar}; }},
        {"When PavDevParam::WBSetting is 3, PavResParam::inDataType(1) must be PAVDecompressed for this frame.",
         [](R r) { r.header = File(kFirstPacket), AsPacked(r), r.devParam.WBSetting = 3; }},
        {"Failed to read parameters for decompressing process.", [](R r) { r.resParam.inDataType = 16; }},
    });
}

TEST_F(Refusals, OfSingleFrameMetadata) {
    // The rows write straight into the header at fixed offsets, with values of several bytes in
    // big-endian order. Of the two at 2089 the height comes first: 6000 then 6002 is reported as
    // 6002 x 6000. Where a row plants two faults, as at 2097 and 2147, the text shows which one is
    // met first. Some zeroed values are paired with a setting in the develop record, which sends
    // preparation to the values in question.
    ExpectRefusals(FlatRequest(DescribeFrame(kRawCurve), kPavFormat_SingleFrame), {
        {"Unknown file format.", [](R r) { r.header = {0, 0, 0, 99, 'O', 'R', 'A', 'W'}; }},
        {"Failed to read parameters in CaptureMetadata.", [](R r) { r.header[2081] = 9; }},
        {"bayerBitPerSample(3) is unknown.", [](R r) { r.header[2097] = 3, r.header[2147] = 9; }},
        {"Failed to read parameters in DeviceInfo.", [](R r) { r.header[2147] = 9; }},
        {"Failed to read parameters in PeripheralPixelInfo.", [](R r) { r.header[2115] = 255; }},
        {"Failed to read parameters in ProcessMetadata.", [](R r) { r.header[4067] = 9; }},
        {"gammaType(1f) is unknown.", [](R r) { r.header[4359] = 0x1F; }},
        {"Failed to read ISO/Gain.", [](R r) { r.header = File(kLog, [](auto& f) { f.iso.reset(); }); }},
        {"Failed to read parameters in HighlightPriorityInfo.", [](R r) { r.header[15715] = 9; }},
        {"Failed to read cameraDRange.", [](R r) { Overwrite(r.header, 15719, Big().U32(0xFFFFFFFF)); }},
        {"Failed to read parameters to change ISO setting.",
         [](R r) { r.header = File(kRawCurve, [](auto& f) { f.modelName = "IVU Fir"; }), r.devParam.ISOSetting = 2; }},
        {"Failed to read parameters in IndividualColorMatrix.", [](R r) { r.header[7907] = 9; }},
        {"Failed to read parameters in lensPacket.",
         [](R r) { r.header = File(kFirstPacket), Overwrite(r.header, 13923 + 2 * 50, Big().U16(25)); }},
        {"bayerPattern(4) is unknown.", [](R r) { r.header[2083] = 4; }},
        {"bayerBitPerSample(12) is unknown.", [](R r) { r.header = File(kLog), r.header[2097] = 2; }},
        {"The image area lies outside the frame(80 x 64).", [](R r) { r.header[2118] = 17; }},
        {"The image area lies outside the frame(80 x 64).", [](R r) { Overwrite(r.header, 2085, Big().U16(114)); }},
        {"The frame(6002 x 6000) is too large.", [](R r) { Overwrite(r.header, 2089, Big().U16(6000).U16(6002)); }},
        {kDeveloping, [](R r) { Overwrite(r.header, 4349, Big().U16(7)); }},
        {kDeveloping, [](R r) { Overwrite(r.header, 7949, Big().U16(0)); }},
        {kDeveloping, [](R r) { Overwrite(r.header, 7909, Big().U64(0)), r.devParam.WBSetting = 2; }},
        {kDeveloping, [](R r) {
             // Clears 48 bytes of the first packet's values and selects a white balance setting
             // that depends on them.
             r.header = File(kFirstPacket), std::fill_n(&r.header[13669], 48, 0), r.devParam.WBSetting = 2;
         }},
        {"Failed to read parameters to change ISO setting.", [](R r) {
             // With neither an ISO nor a gain code in the frame, there is nothing from which the
             // ISO setting could start.
             r.header = File(kLog, [](auto& f) { f.gamma = FrameGamma::kOrsanLog, f.iso.reset(), f.gainCode = 0; });
             r.devParam.ISOSetting = 2;
         }},
    });
}

TEST_F(Refusals, OfMovieMetadata) {
    // Naming a pack takes it out of the header, and MovieHeaderWith overwrites bytes at an offset
    // within one pack, in little-endian order. Whether a pack can be spared depends on the
    // variant: the raw curve frame is refused without kWhiteBalance, while the default one gets by
    // on an estimate from its gains. The zero at offset 24 of kExposure is a divisor.
    ExpectRefusals(FlatRequest({}, kPavFormat_MovieFrame), {
        {"Failed to read parameters in ORAW Entry.", [](R r) { r.header = WriteMovieHeaderBlocks({}).metadata; }},
        {"Failed to read parameters in ORAW Entry.", [](R r) { r.header = WriteCodecBox({}); }},
        {kTimedMetadata, [](R r) { r.header = WriteMovieHeader({}, {kExposure}); }},
        {kTimedMetadata, [](R r) { r.header = WriteMovieHeader({}, {kWhiteBalancePacket}); }},
        {kTimedMetadata, [](R r) { r.header = WriteMovieHeader({}, {kShadingRegisters}); }},
        {kTimedMetadata, [](R r) { r.header = WriteMovieHeader(DescribeFrame(kRawCurve), {kWhiteBalance}); }},
        {kTimedMetadata, [](R r) { r.header = MovieHeaderWith({}, kExposure, 24, Little().U32(0)); }},
        // 2^29 x 100 wraps to the most negative number, which is then divided by -1.
        {kTimedMetadata, [](R r) {
             // 2^29 x 100 is 12.5 x 2^32, so 2^31 is left over in 32 bits. Its negation does not
             // fit a signed 32-bit integer, and the division has to be refused before it is made.
             r.header = MovieHeaderWith({.iso = {}, .gainCode = 0}, kExposure, 20, Little().U32(1 << 29).U32(-1));
         }},
        {"When metadataMode is 3, gammaType(5) cannot be developed.",
         [](R r) { r.header = WriteMovieHeader(DescribeFrame(kLog)); }},
        {"When metadataMode is 3, bayerBitPerSample(14) cannot be developed.",
         [](R r) { r.header = Movie(kRawCurve, [](auto& f) { f.bitsPerSample = 14; }); }},
        {"bayerBitPerSample(16) is unknown.", [](R r) { r.header = WriteMovieHeader({.bitsPerSample = 16}); }},
        {"When PavResParam::inDataType = 1, bayerBitPerSample(14) is not supported.",
         [](R r) { r.header = WriteMovieHeader({.bitsPerSample = 14}), AsPacked(r); }, kPavError_NotSupported},
        {kDeveloping, [](R r) { r.header = MovieHeaderWith(DescribeFrame(kRawCurve), kImgProcessing, 84, Little().U16(0)); }},
        {kDeveloping, [](R r) {
             // A zero among the second packet's values is refused even though the packet itself is
             // present and readable.
             r.header = MovieHeaderWith({.variant = kSecondPacket}, kWhiteBalancePacket, kSecondPacketValues + 4,
                                        Little().U16(0));
         }},
        {kDeveloping, [](R r) {
             // With 14-bit samples the zero is planted four bytes further on than in the row
             // above, which uses the default depth.
             r.header = MovieHeaderWith({.bitsPerSample = 14, .variant = kSecondPacket}, kWhiteBalancePacket,
                                        kSecondPacketValues + 8, Little().U16(0));
         }},
    });
}
// clang-format on

// Gains that were refused once: too large, negative, or a shot gain of 0, which every chain takes as 1.0.
TEST_F(Refusals, NoneForGainsThatTheArithmeticCanHold) {
    const HostProcess process;
    // Takes the request by value, because it sets the debayer setting and the callers use theirs
    // again.
    const auto develop = [&](HostRequest request, uint32_t debayerSetting) {
        request.resParam.debayerSetting = debayerSetting;
        const HostImage image = process.GetImage(request);
        EXPECT_EQ(image.result, kPavError_None) << LastErrorText();
        return image.bytes;
    };
    FrameDescription log = DescribeFrame(kLog);
    const HostRequest balanced = FlatRequest(log, kPavFormat_SingleFrame);
    // Changed after the balanced request was built, so the two requests differ in the blue gain
    // alone.
    log.gainB = 0;
    const HostRequest unbalanced = FlatRequest(log, kPavFormat_SingleFrame);
    HostRequest large = balanced;
    large.devParam.WBSetting = kPavWB_Gains;
    // One more than 16 bits can hold.
    large.devParam.wbGains[kR] = 65536;
    // Level 1 of the shot is below 8, and so its gain is 0.
    HostRequest raw = FlatRequest(DescribeFrame(kRawCurve), kPavFormat_SingleFrame);
    Overwrite(raw.header, 4345, Big().U16(7));
    // Both settings are tried, since each chain applies the gains in its own way and has to cope
    // with all of these.
    for (const uint32_t debayerSetting : {kPavDebayer_HighQuality, kPavDebayer_Standard}) {
        SCOPED_TRACE(debayerSetting);
        // A blue gain of 0 must give the same bytes as the usual gain of the log frame, not an
        // image without blue.
        EXPECT_TRUE(develop(unbalanced, debayerSetting) == develop(balanced, debayerSetting));
        // From here on the frames just have to develop; their pixels are not compared.
        develop(large, debayerSetting);
        develop(raw, debayerSetting);
        // 0x8000 is 32768, which is negative when read as a signed 16-bit number.
        develop(FlatRequest({.gainR = 0x8000}, kPavFormat_MovieFrame), debayerSetting);
    }
}

TEST_F(Refusals, OfWorkThatTheProcessWasNotMadeFor) {
    // Compressed input that is to be developed takes decoding and developing together, so a
    // process made for one of the two refuses it.
    const HostRequest request = SmallRequest(kPavDataType_PAVCompressed);
    for (const uint32_t type : {kPavProcessType_Develop, kPavProcessType_Decompress}) {
        // A fresh process of each type is made for the call. The text carries that type in decimal
        // and the input type in hexadecimal, 16 as 0x00000010.
        EXPECT_EQ(HostProcess(type).GetImage(request).result, kPavError_InvalidParameter);
        EXPECT_EQ(LastErrorText(), "This process(Type:" + std::to_string(type) +
                                       ") cannot work for the specified dataType(0x00000010).");
    }
}

}  // namespace
}  // namespace pav::test
