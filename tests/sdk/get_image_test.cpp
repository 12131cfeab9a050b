/*
 * Sends synthetic frames through PavGetImage and checks sizes, pixels, error texts and the
 * accepted pairs of data types. Many tests compare two roads to one result: a request is run
 * directly, then an intermediate output is put back into the same request as input and run again.
 * The order of those steps matters, since the request is changed in place between the calls. The
 * library is initialised once for the suite, while every test gets a process reference of its own.
 * Error texts are read straight after the call that failed.
 */
#include <array>
#include <cmath>
#include <map>
#include <utility>
#include <vector>

#include "sdk/frame_fixture.h"
#include "support/movie_header_writer.h"
#include "support/single_frame_writer.h"

namespace pav::test {
namespace {

class GetImage : public SdkTest {
protected:
    // The default reference both decompresses and develops, so it takes compressed frames all the
    // way to a picture.
    const HostProcess process_;
};

TEST_F(GetImage, DecompressionGivesTheMosaicBackAtEachLevel) {
    const HostProcess decompressOnly(kPavProcessType_Decompress);
    HostRequest request = RawRequest(kPavDataType_PAVDecompressed);
    // A request for uncompressed input carries the mosaic itself as its data, which makes it the
    // expected output.
    const Bytes mosaic = SmallRequest(kPavDataType_PAVDecompressed).data;
    EXPECT_EQ(decompressOnly.GetImage(request).bytes, mosaic);
    // Each side shrinks by the level. The default mosaic of 80 x 64 samples has 10240 bytes, so
    // level 2 gives 40 x 32 samples in 2560 bytes and level 4 gives 20 x 16 in 640.
    for (const uint32_t level : {2, 4}) {
        request.resParam.decodeLevel = level;
        const HostImage image = decompressOnly.GetImage(request);
        EXPECT_EQ(image.bytes.size(), mosaic.size() / level / level);
        EXPECT_EQ(image.bytes.size(), 2 * image.width * image.height);
    }
}

// A decoder may round a reduced plane up to whole cells. The host still gets a mosaic of the size that the
// query gives, so that a buffer of that size holds it and its rows come without a shear: on a mosaic that
// changes only across the row, every row is the one two above it. The stored sides take every even residue
// modulo 8.
TEST_F(GetImage, ReducedMosaicsHaveTheQueriedSize) {
    const HostProcess decompressOnly(kPavProcessType_Decompress);
    for (const uint16_t imageWidth : {64, 66, 68, 70}) {
        for (const uint16_t imageHeight : {48, 50, 52, 54}) {
            const FrameDescription frame = {.imageWidth = imageWidth, .imageHeight = imageHeight};
            Mosaic columns(size_t{frame.MosaicWidth()} * frame.StoredHeight());
            // Every row gets the same ramp. The margins add 16 columns, so the widest mosaic has
            // 86 and its last sample is 256 + 37 * 85 = 3401, which still fits in 12 bits.
            for (size_t i = 0; i < columns.size(); ++i)
                columns[i] = static_cast<uint16_t>(256 + 37 * (i % frame.MosaicWidth()));
            for (const uint32_t level : {1, 2, 4}) {
                for (const PavDataType type : {kPavDataType_PAVDecompressed, kPavDataType_TEV}) {
                    SCOPED_TRACE(testing::Message() << imageWidth << " x " << imageHeight << " at level "
                                                    << level << " as type " << type);
                    HostRequest request = MakeRequest(frame, columns, kPavDataType_PAVCompressed);
                    request.resParam.outDataType = type;
                    request.resParam.decodeLevel = level;
                    const HostImage image = decompressOnly.GetImage(request);
                    ASSERT_EQ(image.result, kPavError_None) << LastErrorText();
                    // The division rounds down: 86 columns at level 4 must come out as 21, where a
                    // decoder working in whole cells may hold 22.
                    ASSERT_EQ(image.width, frame.MosaicWidth() / level);
                    ASSERT_EQ(image.height, frame.StoredHeight() / level);
                    // The count can be odd: 70 stored rows give 17 at level 4, and 21 x 17 = 357
                    // samples. Packed, they take 535.5 bytes, hence the rounding up to 536 below.
                    const size_t samples = size_t{image.width} * image.height;
                    if (type == kPavDataType_TEV) {
                        // Packed 12-bit samples: 3 bytes for every two.
                        EXPECT_EQ(image.bytes.size(), (3 * samples + 1) / 2);
                        continue;
                    }
                    ASSERT_EQ(image.bytes.size(), 2 * samples);
                    const size_t rowBytes = 2 * size_t{image.width};
                    // Starts at the third row, the first with a row two above it. If rows of 22
                    // samples were handed out as rows of 21, each would start one sample further
                    // off and the comparison would fail.
                    for (size_t at = 2 * rowBytes; at < image.bytes.size(); ++at) {
                        ASSERT_EQ(image.bytes[at], image.bytes[at - 2 * rowBytes]) << "byte " << at;
                    }
                }
            }
        }
    }
}

// Packed input must have one of the sizes that cameras write, and only camera widths get padded rows.
TEST_F(GetImage, PackedOutputOfDecompressionDevelopsToTheSamePicture) {
    for (const uint8_t bits : {10, 12}) {
        // With the margin on both sides the stored rows are 2072, 4112, 4120 and 82 samples wide.
        // The last is no camera width and covers rows without padding.
        for (const auto& [width, margin] : {std::pair{2048, 12}, {4096, 8}, {4096, 12}, {66, 8}}) {
            FrameDescription frame;
            frame.imageWidth = width;
            frame.imageHeight = 8;
            frame.margins.left = frame.margins.right = margin;
            frame.bitsPerSample = bits;
            HostRequest request = MakeRequest(frame, SmallMosaic(frame), kPavDataType_PAVCompressed);
            const HostImage direct = process_.GetImage(request);
            ASSERT_EQ(direct.result, kPavError_None) << LastErrorText();

            // From here the request makes a detour: decompress to packed samples, then develop
            // those. The output type has to change before the call and the input type only after
            // it, when the data has been replaced.
            request.resParam.outDataType = kPavDataType_TEV;
            request.data = process_.GetImage(request).bytes;
            // Fills up with zeros until header and data together have the smallest accepted file
            // size. The eight image rows alone would not match any of the sizes.
            request.data.resize(kSmallestPackedFileSize - request.header.size());
            request.resParam.inDataType = kPavDataType_TEV;
            request.resParam.outDataType = kPavDataType_RGBLUTApplied;
            EXPECT_TRUE(process_.GetImage(request).bytes == direct.bytes)
                << int{bits} << " bits, " << width << " wide";
        }
    }
}

TEST_F(GetImage, DebayeredOutputFedBackGivesNearlyThePictureOfTheDirectRoad) {
    for (const FrameVariant variant :
         {FrameVariant::kLog, FrameVariant::kRawCurve, FrameVariant::kFirstPacket}) {
        for (const uint32_t chain : {kPavDebayer_Standard, kPavDebayer_HighQuality}) {
            const FrameDescription frame = DescribeFrame(variant);
            HostRequest request =
                MakeRequest(frame, SmallMosaic(frame), kPavDataType_PAVDecompressed, kPavFormat_SingleFrame);
            request.resParam.debayerSetting = chain;
            const HostImage direct = process_.GetImage(request);

            // The same request now stops after debayering, and its output then enters as input for
            // the remaining steps. The chain setting stays the same for both calls.
            request.resParam.outDataType = kPavDataType_RGBDebayered;
            request.data = process_.GetImage(request).bytes;
            request.resParam.inDataType = kPavDataType_RGBDebayered;
            request.resParam.outDataType = kPavDataType_RGBLUTApplied;
            const HostImage fedBack = process_.GetImage(request);
            ASSERT_EQ(fedBack.result, kPavError_None) << LastErrorText();

            // RGB input is cut to 10 bits, which is 64 output codes.
            for (uint32_t i = 0; i < direct.width * direct.height * 3; ++i) {
                // The 80 allows for the 64 codes of one 10-bit step and 16 more. The index i / 3
                // counts pixels through the whole picture while y stays 0, which needs rows
                // without padding: in a picture 64 wide, sample 200 is pixel 66, channel 2, so row
                // 1, column 2.
                ASSERT_NEAR(fedBack.At(i / 3, 0, i % 3), direct.At(i / 3, 0, i % 3), 80)
                    << "variant " << static_cast<int>(variant) << ", chain " << chain << ", sample " << i;
            }
        }
    }
}

TEST_F(GetImage, AWholeFileAtAnOddAddressDevelopsLikeItsHeaderAndDataApart) {
    const FrameDescription frame = DescribeFrame(FrameVariant::kLog);
    const HostRequest apart = MakeRequest(frame, SmallMosaic(frame));
    const HostImage expected = process_.GetImage(apart);

    Bytes file = WriteSingleFrameFile(frame, apart.data);
    // One byte in front moves the file to an odd address, because the vector's own memory starts
    // at an even one. The output gets the same shift by its extra first byte.
    file.insert(file.begin(), 0);
    Bytes output(1 + expected.bytes.size());
    uint32_t written = 0;
    // A null header of size 0 means that the header is at the start of the data buffer.
    EXPECT_EQ(
        PavGetImage(process_.Ref(), &output[1], expected.bytes.size(), &written, 16, 3, 0, kPavSequence_RGB,
                    &file[1], file.size() - 1, &apart.devParam, &apart.resParam, nullptr, 0),
        kPavError_None);
    EXPECT_EQ(Bytes(output.begin() + 1, output.end()), expected.bytes);
}

// Packed input and a picture are the defaults, but no frame has the empty crop of a null record.
TEST_F(GetImage, ANullResultRecordIsRefusedForItsEmptyCrop) {
    const FrameDescription frame = DescribeFrame(FrameVariant::kLog);
    const HostRequest request = MakeRequest(frame, SmallMosaic(frame), kPavDataType_TEV);
    Bytes output(kSmallCapacity);
    uint32_t written = 0;
    // Both records are null here. The second call passes the result record and leaves only the
    // develop record null, which is accepted.
    EXPECT_EQ(PavGetImage(process_.Ref(), output.data(), output.size(), &written, 16, 3, 0, kPavSequence_RGB,
                          request.data.data(), request.data.size(), nullptr, nullptr, request.header.data(),
                          request.header.size()),
              kPavError_InvalidParameter);
    EXPECT_EQ(LastErrorText(), "PavResParam::crop must be in the range (0, 0) - (48, 64).");
    EXPECT_EQ(PavGetImage(process_.Ref(), output.data(), output.size(), &written, 16, 3, 0, kPavSequence_RGB,
                          request.data.data(), request.data.size(), nullptr, &request.resParam,
                          request.header.data(), request.header.size()),
              kPavError_None);
}

TEST_F(GetImage, AnOutputOneByteShortIsLeftUntouchedAndToldItsSize) {
    HostRequest pitched = SmallRequest(kPavDataType_PAVDecompressed);
    pitched.layout.rowPitch = 500;
    // A picture has three 2-byte channels per pixel, so 64 x 48 pixels take 18432 bytes. With a
    // pitch of 500 instead of the 384 bytes that a row needs, it is 24000. The raw outputs cover
    // the whole stored mosaic of 80 x 64 samples, margins included: 10240 bytes unpacked and 7680
    // packed.
    const std::pair<HostRequest, uint32_t> cases[] = {
        {SmallRequest(kPavDataType_PAVCompressed), 64 * 48 * 6},
        {pitched, 500 * 48},
        {RawRequest(kPavDataType_PAVDecompressed), 80 * 64 * 2},
        {RawRequest(kPavDataType_TEV), 80 * 64 * 12 / 8},
    };
    uint32_t written = 0;
    for (const auto& [request, size] : cases) {
        // The fill value makes any write visible, since a refused call must not leave part of a
        // picture behind.
        Bytes output(size - 1, 0xCD);
        EXPECT_EQ(process_.GetImage(request, output.data(), output.size(), written), kPavError_OutOfMemory);
        EXPECT_EQ(LastErrorText(),
                  "dstBuffer must be allocated at least " + std::to_string(size) + " bytes.");
        // Even on failure the size needed is reported, so a host can allocate that much and call
        // again.
        EXPECT_EQ(written, size);
        EXPECT_EQ(output, Bytes(size - 1, 0xCD));
    }

    Bytes output(kSmallCapacity);
    // The size must be computed in more than 32 bits. 48 rows of 2^31 bytes are 24 * 2^32, which
    // would wrap round to 0 and seem to fit in any buffer.
    pitched.layout.rowPitch = 1U << 31;
    EXPECT_EQ(process_.GetImage(pitched, output.data(), output.size(), written), kPavError_OutOfMemory);
    // The same pitch of 500 that RGB output takes is refused for this sequence, as a wrong
    // parameter and not as a lack of space.
    pitched.layout = {16, 3, 500, kPavSequence_AcesHalfPlanar};
    EXPECT_EQ(process_.GetImage(pitched, output.data(), output.size(), written), kPavError_InvalidParameter);
}

TEST_F(GetImage, EachFailingStepOfTheDecoderIsNamedAndLeavesNoFrameBehind) {
    const HostRequest sound = SmallRequest(kPavDataType_PAVCompressed);
    HostRequest cut = sound;
    // A missing byte is noticed when the handle is opened, whereas the flipped bit below keeps the
    // length right and shows up only in decoding.
    cut.data.pop_back();
    HostRequest flipped = sound;
    flipped.data.back() ^= 1;
    FrameDescription frame;
    frame.codec.tileCount = 5;
    HostRequest fiveTiles = sound;
    // Only the header changes. The data remains a sound stream, so the tile count is the sole
    // reason for the refusal.
    fiveTiles.header = WriteMovieHeader(frame);

    // The stream and its codec box agree with each other, but not with the frame that the file describes.
    HostRequest otherSize =
        MakeRequest({}, SmallMosaic({}), kPavDataType_PAVCompressed, kPavFormat_SingleFrame);
    // Assigning a whole new description also puts the tile count of 5 back to its default.
    frame = {.imageWidth = 32};
    otherSize.header = WriteSingleFrameFile(frame, WriteCodecBox({}));
    // The crop still had the width of the wider frame and would be refused before the decoder is
    // reached.
    otherSize.resParam.crop.width = 32;

    // The stand-in decoder takes even sides only.
    frame = {.imageHeight = 49};
    // 49 image rows and 16 rows of margin make the odd height of 65 that the message names.
    const HostRequest oddSize = MakeRequest(frame, SmallMosaic(frame), kPavDataType_PAVCompressed);

    const std::pair<HostRequest, std::string> cases[] = {
        {cut, "Failed to initialize a decompress handle. The decoder refused the frame's " +
                  std::to_string(cut.data.size()) + " bytes of data."},
        {flipped, "Failed to decompress."},
        {fiveTiles,
         "Failed to initialize a decompress handle. The frame has 5 tiles, and no more than 4 are "
         "decoded."},
        {oddSize,
         "Failed to initialize a decompress handle. The decoder refused a frame of 80 x 65 samples."},
        {otherSize, "Failed to get decompressed data."},
    };
    // Besides giving the expected bytes, this leaves information on a good frame in the reference,
    // which the first failure then has to clear.
    const HostImage expected = process_.GetImage(sound);
    PavColorSpace gamut{};
    for (const auto& [request, text] : cases) {
        EXPECT_EQ(process_.GetImage(request).result, kPavError_Internal) << text;
        EXPECT_EQ(LastErrorText(), text);
        // After a failed frame the reference must not answer with the colour space of the frame
        // before it.
        EXPECT_EQ(PavGetColorSpace(process_.Ref(), &gamut, nullptr), kPavError_NoFrameInfo);
        // The next sound frame must come out unchanged, and it restores the frame information, so
        // each case starts from the same state.
        EXPECT_EQ(process_.GetImage(sound).bytes, expected.bytes);
        EXPECT_EQ(PavGetColorSpace(process_.Ref(), &gamut, nullptr), kPavError_None);
    }
}

// Every pair of data types on each kind of reference, from either kind of frame; debayered RGB always comes
// with a single-frame header. Whatever is not listed is refused.
TEST_F(GetImage, TakesOnlyTheDataTypesThatGoTogether) {
    constexpr std::array kTypes = {kPavDataType_TEV, kPavDataType_PAVCompressed, kPavDataType_PAVDecompressed,
                                   kPavDataType_RGBDebayered, kPavDataType_RGBLUTApplied};
    constexpr uint32_t kDevelop = kPavProcessType_Develop;
    constexpr uint32_t kDecompress = kPavProcessType_Decompress;
    constexpr uint32_t kBoth = kPavProcessType_DecompressAndDevelop;
    // Keyed by input and output type, with the process types that accept the pair. Going from
    // compressed data to RGB takes both decompression and development, so only the combined type
    // does it.
    const std::map<std::pair<uint32_t, uint32_t>, std::vector<uint32_t>> accepted = {
        {{kPavDataType_PAVCompressed, kPavDataType_TEV}, {kDecompress, kBoth}},
        {{kPavDataType_PAVCompressed, kPavDataType_PAVDecompressed}, {kDecompress, kBoth}},
        {{kPavDataType_PAVCompressed, kPavDataType_RGBDebayered}, {kBoth}},
        {{kPavDataType_PAVCompressed, kPavDataType_RGBLUTApplied}, {kBoth}},
        {{kPavDataType_TEV, kPavDataType_RGBDebayered}, {kDevelop, kBoth}},
        {{kPavDataType_TEV, kPavDataType_RGBLUTApplied}, {kDevelop, kBoth}},
        {{kPavDataType_PAVDecompressed, kPavDataType_RGBDebayered}, {kDevelop, kBoth}},
        {{kPavDataType_PAVDecompressed, kPavDataType_RGBLUTApplied}, {kDevelop, kBoth}},
        {{kPavDataType_RGBDebayered, kPavDataType_RGBLUTApplied}, {kDevelop, kBoth}},
    };
    const FrameDescription frame = DescribeFrame(FrameVariant::kRawCurve);
    const Mosaic mosaic = SmallMosaic(frame);
    HostRequest debayered = MakeRequest(frame, mosaic, kPavDataType_PAVDecompressed, kPavFormat_SingleFrame);
    debayered.resParam.outDataType = kPavDataType_RGBDebayered;
    // Real debayered data, made once on the fixture's reference, so that an accepted pair is not
    // refused for its contents.
    debayered.data = process_.GetImage(debayered).bytes;

    for (const uint32_t processType : {kDevelop, kDecompress, kBoth}) {
        const HostProcess process(processType);
        for (const PavFormatId format : {kPavFormat_SingleFrame, kPavFormat_MovieFrame}) {
            for (const PavDataType in : kTypes) {
                const bool rgb = in == kPavDataType_RGBDebayered || in == kPavDataType_RGBLUTApplied;
                // No pair takes finished RGB as input, so that type just borrows the debayered
                // request, and the next line sets the type under test.
                HostRequest request = rgb ? debayered : MakeRequest(frame, mosaic, in, format);
                request.resParam.inDataType = in;
                for (const PavDataType out : kTypes) {
                    request.resParam.outDataType = out;
                    const auto pair = accepted.find({in, out});
                    const bool expected =
                        pair != accepted.end() && std::ranges::count(pair->second, processType) == 1;
                    // Checks both directions: listed combinations must succeed and all others must
                    // fail. Three process types, two formats and 25 pairs make 150 calls.
                    EXPECT_EQ(process.GetImage(request).result == kPavError_None, expected)
                        << "process type " << processType << ", format " << std::hex << format << ", " << in
                        << " to " << out << ": " << LastErrorText();
                }
            }
        }
    }
}

}  // namespace
}  // namespace pav::test
