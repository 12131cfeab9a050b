/*
 * Builds synthetic frames, develops them on the CPU and finds the first pixel where two pictures
 * differ. MakeTestFrame fixes the geometry before it paints, since Paint takes its dimensions from
 * the record; the other helpers then alter a finished frame. Develop collects rows through a
 * PictureSink and checks their lengths afterwards. The random generators have fixed seeds, so the
 * same shape gives the same frame in every run.
 */
#include "develop_cpu/test_frame.h"

#include <algorithm>
#include <random>

#include <gtest/gtest.h>

namespace pav::test {
namespace {

// `size` entries, none above `max`.
CurveRef NoiseCurve(size_t size, int max) {
    // Built on the first call and kept for the whole run, because the returned spans point into
    // these tables.
    static const auto noise = [] {
        std::array<std::vector<uint16_t>, 2> tables;
        std::minstd_rand random(7);
        for (int i = 0; i < 65536; ++i) {
            tables[0].push_back(random() % 16384);
            tables[1].push_back(random() % 65536);
        }
        return tables;
    }();
    // The limits in use, 16383 and 65535, pick one table each. A size above 65536 would break the
    // precondition of first().
    return {.values = std::span(noise[max > 16383 ? 1 : 0]).first(size)};
}

void SetGeometry(PavFrameRecord& record, const FrameShape& shape) {
    PavDevelopBlock& block = record.block;
    // By default this is 0 + 8 + 88 + 8 = 104 samples across and 0 + 8 + 40 + 8 = 56 down.
    record.frameWidth = shape.strip + shape.margin + shape.width + shape.farMargin;
    record.frameHeight = shape.strip + shape.margin + shape.height + shape.farMargin;
    record.resParam.decodeLevel = shape.decodeLevel;
    block.periphWidth = block.periphHeight = shape.strip;
    block.marginLeft = block.marginTop = shape.margin;
    block.marginRight = block.marginBottom = shape.farMargin;
    block.scaleMode = shape.scaleMode;
    block.halfHeight = shape.halfHeight;

    // A Bayer downscale replaces the decode level as divisor; the two are not multiplied.
    uint32_t divisor = shape.decodeLevel;
    if (shape.scaleMode == kPavDownscaleBayer2) divisor = 2;
    if (shape.scaleMode == kPavDownscaleBayer4) divisor = 4;
    // The division binds tighter than the mask, so the quotient is rounded down to even: 88 / 8 =
    // 11 becomes 10.
    const PavRect whole = {0, 0, shape.width / divisor & ~1U, shape.height / divisor & ~1U};
    // A crop of width 0 stands for no crop, whatever its other fields hold.
    block.scaledRect = block.srcRect = shape.crop.width != 0 ? shape.crop : whole;
    block.validRect = {0, 0, block.srcRect.width, block.srcRect.height};
    // Stored rows are half the picture's, so 88 x 40 normally develops to 88 x 80. Halving that
    // gives 44 x 40, which needs only the width cut.
    if (shape.halfHeight && shape.scaleMode == kPavDownscaleHalf) {
        block.validRect.width /= 2;
    } else if (shape.halfHeight) {
        block.validRect.height *= 2;
    }
}

}  // namespace

TestFrame MakeTestFrame(const FrameShape& shape) {
    TestFrame frame;
    PavFrameRecord& record = frame.record;
    SetGeometry(record, shape);
    record.resParam.debayerSetting = kPavDebayer_Standard;
    record.resParam.inDataType = kPavDataType_PAVDecompressed;
    record.resParam.outDataType = kPavDataType_RGBLUTApplied;
    record.devParam.outGamma = kPavGamma_BT709;

    PavDevelopBlock& block = record.block;
    block.gammaType = kPavGamma_Raw;
    block.bitsPerSample = 12;
    block.shotGain = {1800, 1024, 1024, 1500};
    block.wbGain = {1901, 1020, 1031, 1403};
    block.wbGainBase = {1333, 1024, 1024, 1222};
    block.wbLevel = {900, 1100, 1200, 1000};
    block.blackLevel = {2040, 2047, 2050, 2056};
    block.drScale = 1;
    block.colorMatrix = {1.07F, -0.19F, 0.12F, 0.05F, 0.99F, -0.04F, 0.09F, -0.17F, 1.08F};
    block.toneCurve = NoiseCurve(65536, 65535);
    block.outputCurve = NoiseCurve(65536, 65535);
    block.outputCurveRequired = true;

    std::minstd_rand random(shape.width);
    // Cells of five by three samples, one in four at full scale. Elsewhere the noise limit climbs
    // with x over 32 columns, from 99 at x = 0 to 31 * 128 + 99 = 4067, so noise never reaches
    // 4095.
    Paint(frame,
          [&](int x, int y) { return (x / 5 + y / 3) % 4 == 0 ? 4095 : random() % (x % 32 * 128 + 99); });
    return frame;
}

void RecordAsCodes(TestFrame& frame, uint32_t gammaType, uint32_t bits, uint32_t metadataMode) {
    PavDevelopBlock& block = frame.record.block;
    block.gammaType = gammaType;
    block.bitsPerSample = bits;
    block.metadataMode = metadataMode;
    // Raw codes index the curve directly and need an entry for each code: 1024 for 10 bits, 4096
    // for 12. Other gammas get 1024 entries at either depth.
    block.inputCurve = NoiseCurve(gammaType == kPavGamma_Raw ? 1U << bits : 1024, 16383);
    // Expects 12-bit samples, so a second call with 10 bits would shift them again. More than 12
    // bits would make the shift count negative.
    for (uint16_t& sample : frame.samples) sample >>= 12 - bits;
}

// Stores rows back to back with no padding. The coordinates count samples after the decode level
// has reduced the frame, margins included.
void Paint(TestFrame& frame, const std::function<int(int, int)>& sample) {
    const uint32_t level = DecodeFactor(frame.record.resParam);
    frame.samples.clear();
    for (uint32_t y = 0; y < frame.record.frameHeight / level; ++y) {
        for (uint32_t x = 0; x < frame.record.frameWidth / level; ++x) frame.samples.push_back(sample(x, y));
    }
    // Asks for spare capacity to be dropped, so that a read past the last sample can leave the
    // allocation and be noticed.
    frame.samples.shrink_to_fit();
}

void MakeNeutral(TestFrame& frame) {
    PavDevelopBlock& block = frame.record.block;
    block.shotGain = block.wbGain = {kUnityGain, kUnityGain, kUnityGain, kUnityGain};
    block.blackLevel = {};
    block.colorMatrix = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    block.outputCurveRequired = false;
}

void AddBarrelDistortion(TestFrame& frame) {
    tagLensCorrectionInfo& lens = frame.record.block.lensInfo;
    lens.distortionOn = 1;
    lens.distortionScale = 1;
    lens.pixelPitch = 0.25F;
    for (int i = 0; i < kRadiusTableSize; ++i) lens.radiusTable[i] = static_cast<float>(i) * -5e-5F;
}

PictureSink::PictureSink(Picture& picture, size_t width, bool takesCurves)
    : picture_(picture), width_(width) {
    if (takesCurves) TakeCurves();
}

void PictureSink::WriteRow(int y, const ConstRgbRow& row) const {
    const auto final = [&](uint16_t sample) {
        // Without a curve the sample is final. Otherwise the index stops at the last entry: sample
        // 2000 reads entry 1023 of a 1024-entry curve.
        return row.curve.empty() ? sample : row.curve[std::min<size_t>(sample, row.curve.size() - 1)];
    };
    for (size_t x = 0; x < width_; ++x) {
        // Appending lets Develop detect a repeated row by its length, and at() throws for a row
        // outside the picture.
        picture_.at(y).push_back({final(row.red[x]), final(row.green[x]), final(row.blue[x])});
    }
}

Picture Develop(CpuDeveloper& developer, const TestFrame& frame, bool takesCurves) {
    const PavRect& valid = frame.record.block.validRect;
    Picture picture(valid.height);
    const PictureSink sink(picture, valid.width, takesCurves);
    EXPECT_EQ(developer.DevelopOnCpu(frame.record, frame.Input(), sink), kPavError_None);
    for (std::vector<Pixel>& row : picture) {
        // A row that never came has length 0, and one that came twice has double the width. The
        // resize keeps the picture rectangular even after such a failure, as FirstDifference
        // indexes both pictures alike.
        EXPECT_EQ(row.size(), valid.width);
        row.resize(valid.width);
    }
    return picture;
}

Picture Develop(const TestFrame& frame) {
    CpuDeveloper developer(2);
    return Develop(developer, frame);
}

std::string FirstDifference(const Picture& actual, const Picture& expected) {
    using testing::PrintToString;
    // Looks at the first row only, so both pictures need at least one row and rows of uniform
    // width.
    if (actual.size() != expected.size() || actual[0].size() != expected[0].size()) return "the sizes";
    for (size_t y = 0; y < actual.size(); ++y) {
        for (size_t x = 0; x < actual[y].size(); ++x) {
            if (actual[y][x] == expected[y][x]) continue;
            // Gives the actual pixel, the expected one, then the position with the column first.
            return PrintToString(actual[y][x]) + " for " + PrintToString(expected[y][x]) + " at " +
                   PrintToString(std::pair(x, y));
        }
    }
    return "";
}

}  // namespace pav::test
