/*
 * Checks the functions that answer without developing a frame, or that report on the last one:
 * format, output size, header pack, gamut, ACES transform and gains. The size query gets the most
 * attention, because its answer has to match what GetImage does with the same request, in size,
 * error code and error text. The tests feed both with requests built from small or flat frames and
 * change one field at a time from a sound starting point.
 */
#include <array>
#include <string>

#include "sdk/frame_fixture.h"
#include "sdk/prepare/request_edits.h"
#include "support/sdk_host.h"
#include "support/single_frame_writer.h"

namespace pav::test {
namespace {

using Queries = SdkTest;
using Size = std::array<uint32_t, 2>;

// Marks a refusal: the size variables start with this value, and a refused query has to leave them
// untouched. No accepted case here comes to 1 x 1.
constexpr Size kRefused = {1, 1};

Size OutSize(const tagPavResParamV10& resParam, const Bytes& header) {
    Size size = kRefused;
    const PavError result = PavGetOutImageSize(&resParam, &size[0], &size[1], header.data(), header.size());
    EXPECT_EQ(result, size == kRefused ? kPavError_InvalidParameter : kPavError_None);
    return size;
}

TEST_F(Queries, FormatIdTellsTheKindsApart) {
    const auto formatOf = [](const Bytes& bytes) {
        // Starts at 1, not 0, because a refused query has to write 0 here rather than leave the
        // variable alone.
        uint32_t format = 1;
        const PavError result = PavGetFormatId(bytes.data(), bytes.size(), &format);
        EXPECT_EQ(result, format == 0 ? kPavError_InvalidParameter : kPavError_None);
        return format;
    };
    Bytes file = WriteSingleFrameHeader({});
    EXPECT_EQ(formatOf(file), kPavFormat_SingleFrame);
    EXPECT_EQ(formatOf(WriteMovieHeader({})), kPavFormat_MovieFrame);
    EXPECT_EQ(formatOf({}), 0U);
    EXPECT_EQ(LastErrorText(), "Unknown file format.");
    // One byte more than a header, 65537, is neither a bare header nor a file of a known size.
    EXPECT_EQ(formatOf(Join({file, {0}})), 0U);
    EXPECT_EQ(LastErrorText(), "inDataSize(65537(Data) + 0(Header) byte) is not supported.");
    file[2080] = 1;
    EXPECT_EQ(formatOf(file), 0U);
    EXPECT_EQ(LastErrorText(), "The single-frame file's format(1) is unknown.");
}

TEST_F(Queries, OutImageSizeFollowsScaleCropAndSqueeze) {
    struct Case {
        uint32_t downscale;
        PavRect crop;
        uint32_t squeeze, level;
        Size size;
    };
    constexpr PavRect kWhole = {0, 0, 4096, 2160};
    const FrameDescription frame = {.imageWidth = 4096, .imageHeight = 2160};
    tagPavResParamV10 resParam = FlatRequest({}, kPavFormat_MovieFrame).resParam;
    // Area mode, the 0xF0000000 bits, ignores the crop: with {8, 8, 16, 16} the whole frame still
    // counts, halved to 2048 x 1080 and then widened by 2 to 4096 x 1080. Sizes come out even:
    // 4096 x 1.33 is 5447.68, which gives 5446, so a crop of 5448 is refused. An empty crop is
    // refused outside area mode. In the last row 0xFFFFFFF0 + 32 wraps to 16 in 32 bits, and a
    // check on that sum would let it pass.
    for (const Case& c : std::initializer_list<Case>{
             {1, {1, 1, 101, 51}, 0, 1, {100, 50}},
             {1, kWhole, 0, 8, {512, 270}},
             {0x103, kWhole, 0, 1, {1024, 540}},
             {0x2220000, kWhole, 0, 1, {512, 270}},
             {0x89290121, kWhole, 0, 1, {3840, 2160}},
             {0x2220513, kWhole, 0, 1, {646, 270}},
             {0xF0000001, {}, 0, 1, {4096, 2160}},
             {0xF0000001, {}, 1, 1, {5446, 2160}},
             {0xF0000002, {8, 8, 16, 16}, 2, 1, {4096, 1080}},
             {1, {0, 0, 5448, 2160}, 1, 1, kRefused},
             {1, {}, 0, 1, kRefused},
             {1, {0xFFFFFFF0, 0, 32, 32}, 0, 1, kRefused},
         }) {
        resParam.downscale = c.downscale;
        resParam.crop = c.crop;
        resParam.lensSqueeze = c.squeeze;
        resParam.decodeLevel = c.level;
        EXPECT_EQ(OutSize(resParam, WriteMovieHeader(frame)), c.size) << std::hex << c.downscale;
        EXPECT_EQ(OutSize(resParam, WriteSingleFrameHeader(frame)), c.size) << std::hex << c.downscale;
    }
}

TEST_F(Queries, OutImageSizeNeedsAHeaderOnlyForTheFramesOwnSize) {
    tagPavResParamV10 resParam = FlatRequest({}, kPavFormat_MovieFrame).resParam;
    EXPECT_EQ(OutSize(resParam, {}), (Size{64, 48}));
    // Without area mode the crop alone gives 64 x 48. With it the frame's own size is needed, and
    // there is no header to read that from.
    resParam.downscale |= kPavDownscaleAreaMode;
    EXPECT_EQ(OutSize(resParam, {}), kRefused);
    // The header is still absent here, but the text shows that the output type is checked before
    // the header is asked for.
    resParam.outDataType = kPavDataType_PAVCompressed;
    EXPECT_EQ(OutSize(resParam, {}), kRefused);
    EXPECT_EQ(LastErrorText(), "PavResParam::outDataType(10) is unknown.");
    resParam.inDataType = kPavDataType_PAVCompressed;
    resParam.outDataType = kPavDataType_PAVDecompressed;
    resParam.decodeLevel = kPavDecodeLevel_Half;
    // The frame of 64 x 48 is stored as 80 x 64 with its margins, and half of that is 40 x 32.
    EXPECT_EQ(OutSize(resParam, WriteMovieHeader({})), (Size{40, 32}));
    EXPECT_EQ(OutSize(resParam, {}), kRefused);
    EXPECT_EQ(LastErrorText(), "inHeaderBuffer is necessary to get out image size.");
}

TEST_F(Queries, OutImageSizeNeedsTheRecord) {
    Size size = kRefused;
    for (const Bytes& header : {Bytes{}, WriteMovieHeader({})}) {
        EXPECT_EQ(PavGetOutImageSize(nullptr, &size[0], &size[1], header.data(), header.size()),
                  kPavError_NullPointer);
        EXPECT_EQ(size, kRefused);
    }
}

// A host learns the size of the output from the query, so it must answer for exactly the requests that
// develop, and refuse the others as PavGetImage does.
TEST_F(Queries, OutImageSizeAgreesWithTheFrameOnEveryCrop) {
    constexpr uint32_t kW = 4096;
    constexpr uint32_t kH = 2160;
    const HostProcess process;
    HostRequest request = FlatRequest({.imageWidth = kW, .imageHeight = kH}, kPavFormat_MovieFrame);
    // The buffers of GPU devices are the only refusal that the query leaves to a CPU reference.
    const auto agree = [&](const HostRequest& asked) {
        const tagPavResParamV10& resParam = asked.resParam;
        Size size = kRefused;
        const PavError query =
            PavGetOutImageSize(&resParam, &size[0], &size[1], asked.header.data(), asked.header.size());
        // Copied now, because GetImage below may replace the last error before the two texts are
        // compared.
        const std::string queryText = LastErrorText();
        uint8_t nothing = 0;
        uint32_t needed = 0;
        // A capacity of 0 makes an accepted request end in kPavError_OutOfMemory with the size it
        // needs, which is the success case here.
        const PavError image = process.GetImage(asked, &nothing, 0, needed);
        if (query != kPavError_None) {
            EXPECT_EQ(image, query);
            EXPECT_EQ(LastErrorText(), queryText);
        } else if (image != kPavError_OutOfMemory) {
            EXPECT_EQ(LastErrorText(), "PavResParam::in/outBufferType is invalid for the device.");
        } else if (resParam.outDataType != kPavDataType_TEV) {
            // Decompressed output has one 16-bit sample per pixel and the RGB output three, so 64
            // x 48 needs 6144 or 18432 bytes. TEV is left out because its packed rows are not a
            // whole number of bytes per pixel.
            const bool raw = resParam.outDataType == kPavDataType_PAVDecompressed;
            EXPECT_EQ(needed, size[0] * size[1] * (raw ? 2 : 6));
        }
        return query == kPavError_None ? size : kRefused;
    };
    const auto askBoth = [&](const tagPavResParamV10& resParam) {
        request.resParam = resParam;
        return agree(request);
    };

    // Each case starts again from this copy, since askBoth overwrites the request's own record and
    // a refused value would otherwise carry over.
    const tagPavResParamV10 plain = request.resParam;
    // The crops sit on the edges of what is allowed: odd origins, one column too many, a single
    // row or column, no width, and an origin whose sum with the width wraps in 32 bits. With the
    // scales, squeezes and area mode they make 560 requests.
    const PavRect crops[] = {{0, 0, kW, kH},     {1, 0, kW - 1, kH}, {1, 1, kW - 2, kH - 2},
                             {0, 0, kW + 1, kH}, {kW - 1, 0, 1, kH}, {10, 10, 1, 20},
                             {2, 2, kW - 4, 1},  {0, 0, 0, kH},      {0xFFFFFFF0, 0, 32, 32},
                             {0, 0, 2 * kW, kH}};
    for (const PavRect& crop : crops) {
        for (const uint32_t scale :
             {kPavDownscaleNone, kPavDownscaleHalf, kPavDownscaleBayer4, kPavDownscaleEighth,
              kPavDownscale1024x540, kPavDownscale360x270, kPavDownscale512x214}) {
            for (const uint32_t squeeze : std::initializer_list<uint32_t>{
                     kPavLensSqueeze_None, kPavLensSqueeze_133, kPavLensSqueeze_200, 3}) {
                for (const uint32_t area : {0U, uint32_t{kPavDownscaleAreaMode}}) {
                    SCOPED_TRACE(testing::Message()
                                 << crop.x << ", " << crop.width << ", " << crop.height << " at " << std::hex
                                 << (scale | area) << " " << squeeze);
                    tagPavResParamV10 resParam = plain;
                    resParam.crop = crop;
                    resParam.downscale = scale | area;
                    resParam.lensSqueeze = squeeze;
                    askBoth(resParam);
                }
            }
        }
    }

    // Nor for a scale that the chain refuses, or that the decode level already gives.
    for (const uint32_t scale : std::initializer_list<uint32_t>{
             kPavDownscaleNone, kPavDownscaleHalf, kPavDownscaleBayer2, kPavDownscaleBayer4,
             kPavDownscale1024x540, kPavDownscale3840x2160Guide1, 4}) {
        for (const uint32_t debayer :
             std::initializer_list<uint32_t>{kPavDebayer_HighQuality, kPavDebayer_Standard, 0}) {
            for (const uint32_t level : {1, 2, 4, 8}) {
                for (const uint32_t area : {0U, uint32_t{kPavDownscaleAreaMode}}) {
                    SCOPED_TRACE(testing::Message() << std::hex << (scale | area) << " for chain " << debayer
                                                    << " at level " << level);
                    tagPavResParamV10 resParam = plain;
                    resParam.downscale = scale | area;
                    resParam.debayerSetting = debayer;
                    resParam.decodeLevel = level;
                    askBoth(resParam);
                }
            }
        }
    }

    // Nor for a decode level, a buffer or a pair of data types that no device takes.
    HostRequest debayered =
        MakeRequest({}, SmallMosaic({}), kPavDataType_PAVDecompressed, kPavFormat_SingleFrame);
    debayered.resParam.outDataType = kPavDataType_RGBDebayered;
    // Debayered input is taken from a real development, so its data has the size that this type
    // calls for and the sweep gets past the size check.
    debayered.data = process.GetImage(debayered).bytes;
    constexpr uint32_t kUnknownType = 3;
    for (const uint32_t in : {kPavDataType_TEV, kPavDataType_PAVCompressed, kPavDataType_PAVDecompressed,
                              kPavDataType_RGBDebayered, kPavDataType_RGBLUTApplied}) {
        // No request is made with LUT-applied input, so that type borrows the decompressed one and
        // is relabelled below.
        HostRequest typed = in == kPavDataType_RGBDebayered    ? debayered
                            : in == kPavDataType_RGBLUTApplied ? SmallRequest(kPavDataType_PAVDecompressed)
                                                               : SmallRequest(PavDataType{in});
        typed.resParam.inDataType = in;
        for (const uint32_t out : {kPavDataType_TEV, kPavDataType_PAVDecompressed, kPavDataType_RGBDebayered,
                                   kPavDataType_RGBLUTApplied}) {
            typed.resParam.outDataType = out;
            for (const uint32_t level : {1U, 2U, 4U, 8U, kUnknownType, 0U}) {
                SCOPED_TRACE(testing::Message() << std::hex << in << " to " << out << " at level " << level);
                typed.resParam.decodeLevel = level;
                agree(typed);
            }
            // The sweep above ends on level 0, whose refusal would hide what the buffers do.
            typed.resParam.decodeLevel = kPavDecodeLevel_Full;
            constexpr uint32_t kBuffers[] = {kPavBufferType_CPU, kPavBufferType_CUDA,
                                             kPavBufferType_OpenCL_Image, kPavBufferType_Metal_Texture,
                                             kUnknownType};
            for (const uint32_t inBuffer : kBuffers) {
                for (const uint32_t outBuffer : kBuffers) {
                    SCOPED_TRACE(testing::Message() << std::hex << in << " to " << out << " in buffers "
                                                    << inBuffer << ", " << outBuffer);
                    typed.resParam.inBufferType = inBuffer;
                    typed.resParam.outBufferType = outBuffer;
                    agree(typed);
                }
            }
            // Undoes the last, unknown buffer type before the next output type goes through its
            // levels.
            typed.resParam.inBufferType = typed.resParam.outBufferType = kPavBufferType_CPU;
        }
    }

    struct Case {
        PavRect crop;
        uint32_t downscale;
        Size size;
        const char* refusal;
    };
    // The sweeps show that query and development agree, not that they are right, so these rows
    // state results. An odd start at 1 costs a column more, 4095 becoming 4094. A crop 4097 wide
    // is refused unless area mode ignores it, and a width or height of 1 leaves no even size. The
    // range in the text gives the height first.
    for (const Case& c : std::initializer_list<Case>{
             {{1, 0, kW - 1, kH}, kPavDownscaleNone, {kW - 2, kH}, ""},
             {{0, 0, kW + 1, kH},
              kPavDownscaleNone,
              kRefused,
              "PavResParam::crop must be in the range (0, 0) - (2160, 4096)."},
             {{0, 0, kW + 1, kH}, kPavDownscaleAreaMode | kPavDownscaleNone, {kW, kH}, ""},
             {{10, 10, 1, 20},
              kPavDownscaleNone,
              kRefused,
              "PavResParam::crop is too small for this parameter."},
             {{2, 2, kW - 4, 1},
              kPavDownscale1024x540,
              kRefused,
              "PavResParam::crop is too small for this parameter."},
         }) {
        tagPavResParamV10 resParam = plain;
        resParam.crop = c.crop;
        resParam.downscale = c.downscale;
        EXPECT_EQ(askBoth(resParam), c.size) << c.crop.x << ", " << c.crop.width;
        if (c.size == kRefused) {
            EXPECT_EQ(LastErrorText(), c.refusal);
        }
    }

    // Neither looks at the samples of a frame that is too large for the buffers.
    request.header = WriteMovieHeader({.imageWidth = 6000, .imageHeight = 6016});
    tagPavResParamV10 whole = plain;
    // The crop matches the larger frame, so the refusal can come from its size alone: 6000 x 6016
    // plus 16 each way is 6016 x 6032.
    whole.crop = {0, 0, 6000, 6016};
    EXPECT_EQ(askBoth(whole), kRefused);
    EXPECT_EQ(LastErrorText(), "The frame(6016 x 6032) is too large.");
}

TEST_F(Queries, AreaModeWithoutACropDimsNothing) {
    HostRequest request = SmallRequest(kPavDataType_PAVDecompressed);
    request.layout = {8, 3, 0, kPavSequence_RGB};
    const HostProcess process;
    const HostImage plain = process.GetImage(request);
    ASSERT_EQ(plain.result, kPavError_None);
    request.resParam.downscale |= kPavDownscaleAreaMode;
    // An empty crop stands for the whole frame in area mode. Comparing all bytes would show edge
    // pixels darkened by samples from outside the image.
    request.resParam.crop = {};
    EXPECT_EQ(process.GetImage(request).bytes, plain.bytes);
}

TEST_F(Queries, HeaderPackJoinsTheBlocksInTheirOrder) {
    const MovieHeaderBlocks blocks = WriteMovieHeaderBlocks({});
    const auto item = [](uint32_t kind, const Bytes& bytes) {
        return PavHeaderItem{.kind = kind, .data = bytes.data(), .size = static_cast<uint32_t>(bytes.size())};
    };
    // The items are out of order on purpose, and kind 7 is unknown although it carries the
    // metadata's bytes. The pack must still equal Header(), with that item left out.
    const std::array items = {item(kPavHeaderItem_SampleEntry, blocks.sampleEntry), item(7, blocks.metadata),
                              item(kPavHeaderItem_TimedMetadata, blocks.timedPayload),
                              item(kPavHeaderItem_UuidBox, blocks.metadata)};
    uint32_t size = 0;
    EXPECT_EQ(PavCreateHeaderPack(items.data(), 4, nullptr, 0, &size), kPavError_BufferTooSmall);
    EXPECT_EQ(LastErrorText(), "outBuffer need to have at least " + std::to_string(size) + " Byte.");
    Bytes pack(size);
    EXPECT_EQ(PavCreateHeaderPack(items.data(), 4, pack.data(), pack.size(), &size), kPavError_None);
    EXPECT_EQ(pack, blocks.Header());

    // Without the last item there is no UUID box, and the same bytes under kind 7 must not stand
    // in for it.
    EXPECT_EQ(PavCreateHeaderPack(items.data(), 3, pack.data(), pack.size(), &size),
              kPavError_InvalidParameter);
    EXPECT_EQ(LastErrorText(), "Cannot find UUID block.");
    EXPECT_EQ(PavCreateHeaderPack(&items[1], 3, pack.data(), pack.size(), &size), kPavError_InvalidParameter);
    EXPECT_EQ(LastErrorText(), "Cannot find ORAW block.");

    // The sum of these sizes is small in 32 bits.
    const std::array<PavHeaderItem, 2> huge = {
        {{2, 0, pack.data(), 0x80000000}, {1, 0, pack.data(), 0x80000008}}};
    // 0x80000000 + 0x80000008 is 2^32 + 8, which is 8 in 32 bits and would seem to fit the pack.
    // The sum has to be wider, or the copy would run past both buffers.
    EXPECT_EQ(PavCreateHeaderPack(huge.data(), 2, pack.data(), pack.size(), &size), kPavError_BufferTooSmall);
}

TEST_F(Queries, TheLastFrameNamesItsGamutTransformAndGains) {
    const HostProcess process;
    HostRequest request = FlatRequest(DescribeFrame(FrameVariant::kLog), kPavFormat_SingleFrame);
    ASSERT_EQ(process.GetImage(request).result, kPavError_None);
    std::array<char, 64> name{};
    PavColorSpace gamut{};
    uint32_t illuminant = 0;
    Gains gains{};
    EXPECT_EQ(PavGetColorSpace(process.Ref(), &gamut, name.data()), kPavError_None);
    EXPECT_EQ(gamut, kPavColorSpace_TolvanGamut);
    EXPECT_STREQ(name.data(), "Tolvan Gamut");
    // This frame was not developed to the ACES layout and has no gains to report, so both queries
    // are refused although a frame exists.
    EXPECT_EQ(PavGetAcesIDT(process.Ref(), &illuminant, name.data()), kPavError_NoFrameInfo);
    EXPECT_EQ(LastErrorText(), "The last frame was not developed to kPavSequence_AcesHalfPlanar.");
    EXPECT_EQ(PavGetWBGain(process.Ref(), gains.data()), kPavError_NoFrameInfo);
    EXPECT_EQ(LastErrorText(), "No frame on this reference has gains to report.");

    // A second frame on the same reference replaces what the first one left. It now has an ACES
    // transform and gains, while the gamut's name becomes empty.
    request = FlatRequest({.colorTemperature = 3200}, kPavFormat_MovieFrame);
    request.layout.SampleSequence = kPavSequence_AcesHalfPlanar;
    request.devParam.WBSetting = kPavWB_Gains;
    request.devParam.wbGains[kB] = 2000;
    ASSERT_EQ(process.GetImage(request).result, kPavError_None);
    EXPECT_EQ(PavGetColorSpace(process.Ref(), &gamut, name.data()), kPavError_None);
    EXPECT_STREQ(name.data(), "");
    EXPECT_EQ(PavGetAcesIDT(process.Ref(), &illuminant, name.data()), kPavError_None);
    EXPECT_EQ(illuminant, kPavAcesIDT_Tungsten);
    EXPECT_STREQ(name.data(), "IVU Elm Tungsten Ver. 1.0 Type A");
    EXPECT_EQ(PavGetWBGain(process.Ref(), gains.data()), kPavError_None);
    EXPECT_EQ(gains, (Gains{1024, 1024, 1024, 2000}));
}

TEST_F(Queries, APackedTenBitMovieFrameDevelopsWithoutShear) {
    // Rows of 2072 samples are padded when they are packed.
    const FrameDescription frame = {
        .imageWidth = 2048, .imageHeight = 8, .margins = {12, 8, 12, 8}, .bitsPerSample = 10};
    HostRequest request = MakeRequest(frame, SmallMosaic(frame), kPavDataType_PAVCompressed);
    const HostProcess process;
    const HostImage direct = process.GetImage(request);
    ASSERT_EQ(direct.result, kPavError_None);

    // The first pass writes packed rows and the second reads them back. A reader that took the
    // rows as 2072 samples would start each one 4 samples further off, and the image would differ
    // from the direct one.
    request.resParam.outDataType = kPavDataType_TEV;
    request.data = process.GetImage(request).bytes;
    // The width is 2048 + 12 + 12 = 2072, padded to 2076, the next multiple of 12. There are 8 + 8
    // + 8 = 24 rows and three samples to four bytes, which makes 66432 bytes.
    ASSERT_EQ(request.data.size(), 2076U * 24 * 4 / 3);
    // Header and data together must reach the smallest packed size, or the input is refused for
    // its size.
    request.data.resize(kSmallestPackedFileSize - request.header.size());
    request.resParam.inDataType = kPavDataType_TEV;
    request.resParam.outDataType = kPavDataType_RGBLUTApplied;
    EXPECT_TRUE(process.GetImage(request).bytes == direct.bytes);
}

}  // namespace
}  // namespace pav::test
