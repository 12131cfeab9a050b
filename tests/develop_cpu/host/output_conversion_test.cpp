/*
 * Checks how 16-bit RGB pictures are packed into the output layouts, with their borders, dimming
 * and refusals, and how ACES output gets its matrix and scale. kLayouts holds the expected bytes
 * of one small row per layout, and several tests walk the same table to try other widths,
 * addresses, instruction sets and curves. Most tests go through Convert, which fills the output
 * with a marker before the conversion; Placed sets a picture into a larger output, so that a
 * border appears around it.
 */
#include "develop_cpu/host/output_conversion.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "develop_cpu/host/host_finishing.h"
#include "develop_cpu/host/host_frames.h"

namespace pav::test {
namespace {

using Bytes = std::vector<uint8_t>;
using Image = std::vector<uint16_t>;

// A byte that the conversion skips keeps this value and shows up in the comparison with the
// expected bytes.
constexpr uint8_t kUntouched = 0xA5;

Bytes Convert(const PavFrameRecord& frame, const Image& source) {
    Bytes output(OutputBytes(frame), kUntouched);
    EXPECT_EQ(ConvertHalfOutput(frame, source, output), kPavError_None);
    return output;
}

// Low byte first, so 0x1234 becomes 0x34, 0x12.
Bytes Words(const Image& words) {
    Bytes bytes;
    for (const uint16_t word : words) bytes.insert(bytes.end(), {uint8_t(word), uint8_t(word >> 8)});
    return bytes;
}

struct LayoutCase {
    OutputLayout layout;
    Bytes blackThenPixel;  // a row of one border pixel and the pixel 0x1234, 0x89AB, 0xFEDC
};

// Black is 0x1010 in 16 bits, 16 in 8 bits and 64 in 10 bits, but 256 in 12 bits, where a plain
// shift would give 257. In RGB10Big the pixel's top ten bits 0x048, 0x226 and 0x3FB join to
// 0x04889BFB; RGB10Dpx is that word shifted left by 2, and RGB10Little is the same shifted word
// with its bytes reversed. The 12-bit row has 9 bytes of data and 3 zeros at its end.
// AcesHalfPlanar has three planes of two samples each.
const LayoutCase kLayouts[] = {
    {{8, 3, 0, kPavSequence_RGB}, {16, 16, 16, 0x12, 0x89, 0xFE}},
    {{8, 3, 0, kPavSequence_BGR}, {16, 16, 16, 0xFE, 0x89, 0x12}},
    {{8, 4, 0, kPavSequence_RGB}, {16, 16, 16, 0xFF, 0x12, 0x89, 0xFE, 0xFF}},
    {{8, 4, 0, kPavSequence_BGR}, {16, 16, 16, 0xFF, 0xFE, 0x89, 0x12, 0xFF}},
    {{10, 3, 0, kPavSequence_RGB10Big}, {0x04, 0x01, 0x00, 0x40, 0x04, 0x88, 0x9B, 0xFB}},
    {{10, 3, 0, kPavSequence_RGB10Dpx}, {0x10, 0x04, 0x01, 0x00, 0x12, 0x22, 0x6F, 0xEC}},
    {{10, 3, 0, kPavSequence_RGB10Little}, {0x00, 0x01, 0x04, 0x10, 0xEC, 0x6F, 0x22, 0x12}},
    {{12, 3, 0, kPavSequence_RGB12Packed}, {0x00, 0x01, 0x10, 0x00, 0x31, 0x12, 0x9A, 0xD8, 0xFE, 0, 0, 0}},
    {{16, 3, 0, kPavSequence_RGB}, Words({0x1010, 0x1010, 0x1010, 0x1234, 0x89AB, 0xFEDC})},
    {{16, 3, 0, kPavSequence_RGB16}, Words({0x1010, 0x1010, 0x1010, 0x1234, 0x89AB, 0xFEDC})},
    {{16, 3, 0, kPavSequence_BGR}, Words({0x1010, 0x1010, 0x1010, 0xFEDC, 0x89AB, 0x1234})},
    {{16, 3, 0, kPavSequence_RGBHalf}, Words({0x2C04, 0x2C04, 0x2C04, 0x2C8D, 0x384D, 0x3BF7})},
    {{16, 3, 0, kPavSequence_AcesHalfPlanar}, Words({0, 0x5413, 0, 0x4F19, 0, 0x4A5D})},
    {{16, 4, 0, kPavSequence_RGB}, Words({0x1010, 0x1010, 0x1010, 0x1010, 0x1234, 0x89AB, 0xFEDC, 0xFFFF})},
    {{16, 4, 0, kPavSequence_BGR}, Words({0x1010, 0x1010, 0x1010, 0x1010, 0xFEDC, 0x89AB, 0x1234, 0xFFFF})},
    {{16, 4, 0, kPavSequence_ARGB16Big},
     Words({0xFFFF, 0x1010, 0x1010, 0x1010, 0xFFFF, 0x3412, 0xAB89, 0xDCFE})},
    {{16, 4, 0, kPavSequence_AYCbCr16}, Words({0xFFFF, 4112, 32767, 32767, 0xFFFF, 30907, 51271, 16100})},
    {{16, 4, 0, kPavSequence_BGRAScaled}, Words({5, 5, 5, 0x4623, 17870, 9102, 165, 0x4623})},
};

std::string NameOf(const OutputLayout& layout) {
    return testing::PrintToString(
        std::array{layout.bitsPerSample, layout.samplesPerPixel, layout.SampleSequence});
}

// A picture of the given size at (x, y) in a larger output.
PavFrameRecord Placed(PavFrameRecord frame, int x, int y, int width, int height) {
    // The block's size describes the source picture, while frame.outWidth and frame.outHeight keep
    // the size of the whole output. The edges in imageRect come as left, right, top, bottom, with
    // right and bottom exclusive.
    frame.block.outWidth = width;
    frame.block.outRows = height;
    frame.block.imageRect = {x, x + width, y, y + height};
    return frame;
}

TEST(OutputConversion, PacksBlackAndPixelsInEveryLayout) {
    for (const LayoutCase& c : kLayouts) {
        PavFrameRecord frame = Placed(FullFrame(2, 1, c.layout), 1, 0, 1, 1);
        frame.devParam.acesIDT = kPavAcesIDT_D55;
        EXPECT_EQ(Convert(frame, {0x1234, 0x89AB, 0xFEDC}), c.blackThenPixel) << NameOf(c.layout);
    }
}

TEST(OutputConversion, WritesAllOfEachRowAndNothingElseAtAnyWidthAndAddress) {
    for (const LayoutCase& c : kLayouts) {
        for (const int width : {9, 130, 131}) {
            SCOPED_TRACE(NameOf(c.layout) + " width " + std::to_string(width));
            // The picture is 4, 125 or 126 pixels wide, none a multiple of 8, with 3 border pixels
            // to its left, 2 to its right and one border row above and below.
            PavFrameRecord frame = Placed(FullFrame(width, 12, c.layout), 3, 1, width - 5, 10);
            const Image source = NoiseSamples(3 * 10 * (width - 5));
            const Bytes packed = Convert(frame, source);

            const size_t rowBytes = OutputRowBytes(frame);
            // Leaves a gap of 3 bytes between rows, which has to keep its 0x5A. The planar layout
            // stays without a pitch because it is refused with one, as the test of refusals below
            // shows.
            if (c.layout.SampleSequence != kPavSequence_AcesHalfPlanar) frame.layout.rowPitch = rowBytes + 3;
            // One guard byte lies on each side of the output. Starting at offset 1 also puts the
            // 16-bit words at odd addresses.
            Bytes expected(1 + OutputBytes(frame) + 1, 0x5A);
            Bytes output = expected;
            // The expected bytes are the rows packed without a pitch, spread out to the new one,
            // so only placement may differ between the two conversions.
            CopyPackedRows(frame, packed, std::span(expected).subspan(1));
            ASSERT_EQ(ConvertHalfOutput(frame, source, std::span(output).subspan(1)), kPavError_None);
            EXPECT_EQ(output, expected);
        }
    }
}

TEST(OutputConversion, GivesTheSameBytesAtEveryInstructionSetLevel) {
    const Image source = NoiseSamples(3 * 331 * 2);
    for (const LayoutCase& c : kLayouts) {
        EXPECT_TRUE(SameAtEveryLevel([&] { return Convert(FullFrame(331, 2, c.layout), source); }))
            << NameOf(c.layout);
    }
}

// Rows that come with their last curve still to apply: the packers' own look-up must give the bytes of a
// look-up before them, in the dimmed parts too, and for the samples that lie beyond the curve.
TEST(OutputConversion, LooksUpTheCurveOfARowAsItPacksIt) {
    constexpr int kWidth = 131;
    const Image curve = NoiseSamples(1000);
    // A sample beyond the curve takes its last entry: with 1000 entries, 1050 reads entry 999.
    const auto lookUp = [&](uint16_t sample) { return curve[std::min<size_t>(sample, curve.size() - 1)]; };
    std::array<Image, 3> samples;
    for (size_t k = 0; k < samples.size(); ++k) {
        // NoiseSamples seeds its generator with the count, so a length that differs by k gives
        // each channel its own noise. With equal lengths, swapped channels would go unnoticed.
        samples[k] = NoiseSamples(kWidth + k);
        // Samples reach 1099, so some of them lie beyond the 1000 entries of the curve.
        for (uint16_t& sample : samples[k]) sample %= 1100;
    }
    std::array<Image, 3> lookedUp = samples;
    for (Image& channel : lookedUp) std::transform(channel.begin(), channel.end(), channel.begin(), lookUp);

    for (const LayoutCase& c : kLayouts) {
        PavFrameRecord frame = Placed(FullFrame(kWidth + 4, 3, c.layout), 3, 1, kWidth, 1);
        frame.block.cropMode = kCropModeArea;
        // The guide crosses the picture, which spans columns 3 to 133, so in the 8-bit and 10-bit
        // layouts a row has dimmed parts on both sides of a bright one.
        frame.block.markerRect = {20, 100, -1, 4};
        const auto pack = [&](const ConstRgbRow& row) {
            Bytes output(OutputBytes(frame), kUntouched);
            OutputRowSink sink(frame, output);
            sink.TakeCurves();
            sink.WriteRow(0, row);
            sink.WriteBorderRows();
            return output;
        };
        EXPECT_EQ(pack({samples[0].data(), samples[1].data(), samples[2].data(), curve}),
                  pack({lookedUp[0].data(), lookedUp[1].data(), lookedUp[2].data()}))
            << NameOf(c.layout);
    }
}

TEST(OutputConversion, Packs12BitRowsAsOneBitStreamWhereverThePictureStarts) {
    // A pixel takes 36 bits, so an odd x0 makes the picture start in the middle of a byte.
    for (const int x0 : {0, 1, 2, 3}) {
        for (const int width : {5, 6}) {
            const Image source = NoiseSamples(3 * width);
            const Bytes row = Convert(
                Placed(FullFrame(10, 1, {12, 3, 0, kPavSequence_RGB12Packed}), x0, 0, width, 1), source);
            for (int i = 0; i < 30; ++i) {
                // Value i starts at bit 12 x i. An even one takes a byte and the low half of the
                // next; an odd one starts in the high half, hence the shift by 4. For i = 3 in the
                // row of kLayouts, bytes 4 and 5 are 0x31 and 0x12, and 0x1231 >> 4 gives 0x123.
                const int value = (row[i * 3 / 2] | row[i * 3 / 2 + 1] << 8) >> (i % 2 * 4) & 0xFFF;
                const bool inside = i >= 3 * x0 && i < 3 * (x0 + width);
                EXPECT_EQ(value, inside ? source[i - 3 * x0] >> 4 : 256) << x0 << " " << width << " " << i;
            }
        }
    }
}

// One letter per pixel of a white picture: # for white, + for dimmed and . for black.
std::string Sketch(const PavFrameRecord& frame) {
    const Bytes output = Convert(frame, Image(3 * frame.block.outWidth * frame.block.outRows, 0xFFFF));
    // Only the first byte of each pixel is looked at below. This works for rows without padding,
    // where the row divides evenly into pixels.
    const size_t pixelBytes = OutputRowBytes(frame) / frame.outWidth;
    std::string sketch;
    for (size_t i = 0; i < output.size(); i += pixelBytes) {
        if (i > 0 && i % OutputRowBytes(frame) == 0) sketch += ' ';
        // In the 8-bit and RGB10Dpx layouts the first byte holds the top bits of a sample, so
        // white gives 0xFF, half of white 0x7F and black 0x10.
        sketch += output[i] == 0xFF ? '#' : output[i] == 0x7F ? '+' : output[i] == 0x10 ? '.' : '?';
    }
    return sketch;
}

TEST(OutputConversion, DimsEightAndTenBitPicturesOutsideTheGuide) {
    // The guide is in output coordinates and its edges are themselves dimmed: {1, 4, 1, 3} leaves
    // columns 2 and 3 of row 2 bright. With {2, 7, -1, 4} the bright part is columns 3 to 5 of all
    // picture rows. {9, 7, -1, 4} has its left edge past its right one, so nothing stays bright.
    const struct {
        OutputLayout layout;
        uint32_t cropMode;
        EdgeRect guide;
        const char* expected;
    } cases[] = {
        {{8, 3, 0, kPavSequence_RGB}, kCropModeArea, {1, 4, 1, 3}, "....... .+++++. .+##++. .+++++."},
        {{10, 3, 0, kPavSequence_RGB10Dpx}, 0, {2, 7, -1, 4}, "....... .++###. .++###. .++###."},
        {{8, 4, 0, kPavSequence_BGR}, 2, {9, 7, -1, 4}, "....... .+++++. .+++++. .+++++."},
        {{8, 3, 0, kPavSequence_RGB}, kCropModeNone, {1, 4, 1, 3}, "....... .#####. .#####. .#####."},
        {{16, 3, 0, kPavSequence_RGB}, kCropModeArea, {1, 4, 1, 3}, "....... .#####. .#####. .#####."},
    };
    for (const auto& c : cases) {
        PavFrameRecord frame = Placed(FullFrame(7, 4, c.layout), 1, 1, 5, 3);
        frame.block.cropMode = c.cropMode;
        frame.block.markerRect = c.guide;
        EXPECT_EQ(Sketch(frame), c.expected);
    }
}

TEST(OutputConversion, ShowsOnlyWhatBothTheSourceAndItsPlaceHave) {
    PavFrameRecord frame = Placed(FullFrame(4, 4), 1, 1, 2, 2);
    // The place is 8 x 8 and runs past the output, but the source has only 2 x 2 pixels to show.
    frame.block.imageRect = {1, 9, 1, 9};
    EXPECT_EQ(Sketch(frame), ".... .##. .##. ....");
    frame.block.imageRect = {1, 2, 1, 2};
    EXPECT_EQ(Sketch(frame), ".... .#.. .... ....");
    // The top edge lies below the bottom one, so no picture row remains and the whole output is
    // black.
    frame.block.imageRect = {0, 2, 540, 4};
    EXPECT_EQ(Sketch(frame), ".... .... .... ....");
}

TEST(OutputConversion, RefusesWhatItCannotWriteAndLeavesTheOutputAlone) {
    // The first case is one byte short, as 2 x 2 pixels of 6 bytes need 24. The second has a pitch
    // whose rows far exceed the 64 bytes given. The last two are a planar layout with a pitch and
    // a 10-bit depth with a sequence that has no such form.
    const struct {
        OutputLayout layout;
        size_t capacity;
        PavError expected;
    } cases[] = {
        {{16, 3, 0, kPavSequence_RGB}, 23, kPavError_OutOfMemory},
        {{8, 3, 0x80000000, kPavSequence_RGB}, 64, kPavError_OutOfMemory},
        {{16, 3, 14, kPavSequence_AcesHalfPlanar}, 64, kPavError_InvalidParameter},
        {{10, 3, 0, kPavSequence_RGB}, 64, kPavError_InvalidParameter},
    };
    for (const auto& c : cases) {
        Bytes output(c.capacity, kUntouched);
        EXPECT_EQ(ConvertHalfOutput(FullFrame(2, 2, c.layout), Image(12), output), c.expected);
        // A refusal has to come before the first write, so the marker must still fill the buffer.
        EXPECT_EQ(output, Bytes(c.capacity, kUntouched));
    }
}

TEST(AcesOutput, ChoosesTheMatrixByGamutAndIlluminant) {
    // A latched colour temperature takes precedence over that of the shot: Mirel shot at 5600 with
    // 3200 latched expects 0.5852512, not the 0.54644454 of D55. Raw at 5600 expects the same
    // entry as TolvanGamut with 5600 latched. Comparing the first entry is enough to tell these
    // matrices apart.
    const struct {
        uint32_t gamma, gamut, acesIDT;
        uint16_t shot;
        std::optional<uint32_t> latched;
        float firstEntry;
    } cases[] = {
        {kPavGamma_OrsanLog, kPavColorSpace_BT709, kPavAcesIDT_Auto, 3801, {}, 0.5086994F},
        {kPavGamma_OrsanLog, kPavColorSpace_BT2020, kPavAcesIDT_Auto, 3800, {}, 0.53863394F},
        {kPavGamma_OrsanLog, kPavColorSpace_Mirel, kPavAcesIDT_D55, 3000, {}, 0.54644454F},
        {kPavGamma_OrsanLog, kPavColorSpace_Mirel, kPavAcesIDT_Auto, 5600, 3200, 0.5852512F},
        {kPavGamma_OrsanLog, kPavColorSpace_TolvanGamut, kPavAcesIDT_Auto, 3200, 5600, 0.686758F},
        {kPavGamma_OrsanLog2, kPavColorSpace_Mirel, kPavAcesIDT_Tungsten, 5600, {}, 0.7356747F},
        {kPavGamma_Raw, kPavColorSpace_Raw, kPavAcesIDT_Auto, 5600, {}, 0.686758F},
    };
    for (const auto& c : cases) {
        PavFrameRecord frame;
        frame.block.gammaType = c.gamma;
        frame.block.colorSpace = c.gamut;
        frame.block.colorTempValue = c.shot;
        frame.devParam.acesIDT = c.acesIDT;
        frame.latchedColorTemp = c.latched;
        EXPECT_EQ(SelectAcesInputMatrix(frame)[0], c.firstEntry);
    }
}

TEST(AcesOutput, GivesAPixelTheSameHalvesWhereverItLiesInAWideRow) {
    constexpr int kWidth = 600;
    const OutputLayout aces = {16, 3, 0, kPavSequence_AcesHalfPlanar};
    const Image source = NoiseSamples(3 * kWidth);
    const Bytes row = Convert(FullFrame(kWidth, 1, aces), source);
    // Takes both ends of the row and the two pixels around column 256, so that a row handled in
    // pieces of 256 would show a fault at the seam.
    for (const int x : {0, 255, 256, kWidth - 1}) {
        const Bytes pixel =
            Convert(FullFrame(1, 1, aces), {source[3 * x], source[3 * x + 1], source[3 * x + 2]});
        // The row holds three planes of kWidth halves. Byte i of the lone pixel belongs to plane i
        // / 2, so for x = 255 and i = 3 it is compared with byte 2 x (600 + 255) + 1 = 1711.
        for (int i = 0; i < 6; ++i) EXPECT_EQ(row[2 * (i / 2 * kWidth + x) + i % 2], pixel[i]) << x;
    }
}

TEST(AcesOutput, HasABlackBorderInBothLogGammas) {
    // The picture is empty, so the single output pixel is all border and the source may be empty
    // too.
    PavFrameRecord frame = Placed(FullFrame(1, 1, {16, 3, 0, kPavSequence_AcesHalfPlanar}), 0, 0, 0, 0);
    frame.block.colorSpace = kPavColorSpace_TolvanGamut;
    frame.block.gammaType = kPavGamma_OrsanLog;
    EXPECT_EQ(Convert(frame, {}), Words({0x17B9, 0x17B9, 0x17B9}));  // 0.0019
    frame.block.gammaType = kPavGamma_OrsanLog2;
    EXPECT_EQ(Convert(frame, {}), Words({0, 0, 0}));
}

TEST(AcesOutput, TakesEachGammasTopCodeToItsPeak) {
    // Each gamma has its own top code. The argument 3 is the peak only for raw; the two log gammas
    // get the same argument and still reach 8.009 and 8.
    EXPECT_EQ(CodeValueToLinear(16320, LinearScaleOf(kPavGamma_OrsanLog, 3)), 8.009F);
    EXPECT_EQ(CodeValueToLinear(8192, LinearScaleOf(kPavGamma_OrsanLog2, 3)), 8);
    EXPECT_EQ(CodeValueToLinear(16384, LinearScaleOf(kPavGamma_Raw, 3)), 3);
}

}  // namespace
}  // namespace pav::test
