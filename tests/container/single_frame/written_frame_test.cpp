// The writer and the readers share no offsets; what one is told, the other must find.

#include <vector>

#include <gtest/gtest.h>

#include "container/single_frame/vrf_frame.h"
#include "support/packet_writers.h"
#include "support/single_frame_writer.h"

namespace pav {
namespace {

using test::FrameVariant;
using Numbers = std::vector<int64_t>;

// Widening everything to int64_t lets fields of different width and sign be compared as one list.
// The count must not exceed the number of values.
Numbers First(size_t count, const auto& values) {
    return {values.begin(), values.begin() + count};
}

Numbers All(const auto& values) {
    return First(values.size(), values);
}

// The parameter is the byte order the file is written in, so each test runs once for either order.
class WrittenFrame : public testing::TestWithParam<std::endian> {
protected:
    // Each call replaces the bytes that the previous frame was made from, so a test should be done
    // with one frame before it opens the next.
    std::shared_ptr<PavVRFFrame> Open(const test::FrameDescription& description) {
        file_ = test::WriteSingleFrameHeader(description, GetParam());
        return PavVRFFrame::CreateFromMemory(file_.data(), file_.size());
    }

private:
    // A member rather than a local of Open, so that the bytes are still there while the test uses
    // the frame.
    test::Bytes file_;
};

TEST_P(WrittenFrame, GeometryAndCamera) {
    // The numbers all differ, so two fields that were exchanged on one side cannot pass unnoticed.
    const auto frame = Open({.margins = {.left = 2, .top = 4, .right = 6, .bottom = 8},
                             .periphWidth = 10,
                             .periphHeight = 12,
                             .skipColumns = 14,
                             .cfa = test::FrameCfa::kGBRG,
                             .firmware = "1.0.3.1"});
    const auto c = frame->GetCaptureMetadata();
    const auto p = frame->GetPeripheralPixelInfo();
    const auto device = frame->GetDeviceInfo();
    ASSERT_TRUE(c && p && device);
    // The sizes are not set above, nor are the model and the shutter angle below. They come from
    // the writer's defaults, and changing those breaks this test.
    EXPECT_EQ((Numbers{c->imageWidth, c->imageHeight, c->frameWidth, c->frameHeight}),
              (Numbers{64, 48, 96, 72}));
    // kGBRG comes back as pattern 2. The sample size is a code here, also 2, while the image
    // element further down states 12 bits directly.
    EXPECT_EQ((Numbers{c->CfaPattern(), c->bitsPerSampleCode, c->modelCode}), (Numbers{2, 2, 7}));
    EXPECT_EQ((Numbers{p->marginLeft, p->marginTop, p->marginRight, p->marginBottom, p->peripheralWidth,
                       p->peripheralHeight, p->skipColumns}),
              (Numbers{2, 4, 6, 8, 10, 12, 14}));
    EXPECT_EQ(device->modelName.Text(), "IVU Elm");
    EXPECT_EQ(device->firmwareVersion.Text(), "1.0.3.1");
    EXPECT_EQ(frame->GetImageInfo()->elements[0].bitDepth, 12);
    EXPECT_EQ(frame->GetMotionPictureFilmInfo()->shutterAngle, 180.0f);
}

TEST_P(WrittenFrame, PartialMetadata) {
    test::FrameDescription description = test::DescribeFrame(FrameVariant::kLog);
    description.gainR = 2000;
    description.gainB = 1600;
    // An ISO value that was never given is written as all ones and must be read back as
    // 0xFFFFFFFF, not as 0.
    description.iso.reset();
    description.gainCode = 33968;
    description.colorMatrix[1] = -2048;
    const auto frame = Open(description);
    const auto p = frame->GetProcessMetadata();
    ASSERT_TRUE(p && frame->IsMetadataBlock4V1() && frame->IsHighlightPriorityInfoV1());

    EXPECT_EQ((Numbers{p->levelR, p->levelB, p->levelG, p->colorTemperature}),
              (Numbers{2000, 1600, 1024, 5600}));
    EXPECT_EQ((Numbers{p->isoSpeed, p->gain, p->gammaType, p->colorSpace}),
              (Numbers{0xFFFFFFFF, 33968, 1, 2}));
    // Entries are stored with an offset that keeps them positive. The -2048 set above becomes
    // 0x80000000 - 2048 * 8192 = 0x7F000000 here and 32768 - 2048 = 30720 in the next record; the
    // bare offset means 0.
    EXPECT_EQ(First(3, p->colorMatrix), (Numbers{0x81000000, 0x7F000000, 0x80000000}));
    EXPECT_EQ(First(3, frame->GetIndividualColorMatrix()->entries), (Numbers{34816, 30720, 32768}));
    EXPECT_EQ(frame->GetIndividualWBGain()->gains, description.referenceGains);
    // This record has a coarser scale: the 1600 set above is held as 1600 / 8 = 200.
    EXPECT_EQ(frame->GetWBGainShooting()->gainB, 200);
    EXPECT_EQ(frame->GetHighlightPriorityInfo()->dynamicRange, 16000u);
    // This variant carries no block 7 of a known version, so the packets need tests with other
    // variants.
    EXPECT_FALSE(frame->IsMetadataBlock7V1or2());
}

TEST_P(WrittenFrame, WhiteBalancePackets) {
    test::FrameDescription description{.blackLevel = {1, 2, 3, 4},
                                       .gainR = 2000,
                                       .gainB = 1600,
                                       .hueTerms = {-5, 6},
                                       .chromaGains = {7, -8}};
    // The packet is used long after its frame is gone and file_ has been rewritten, so the test
    // relies on a result that points into neither.
    const auto a = Open(description)->GetWhiteBlancePacket();
    ASSERT_TRUE(a);
    EXPECT_EQ(a->measuredPoints, test::MeasuredPoints(description));
    // Red comes first and blue last, with both greens at 1024 between them.
    EXPECT_EQ(All(a->shotGains), (Numbers{2000, 1024, 1024, 1600}));
    EXPECT_EQ(All(a->blackLevels), (Numbers{1, 2, 3, 4}));
    // The negative terms show that the sign survives; the saturation of 256 is a default.
    EXPECT_EQ((Numbers{a->hueTerms[0], a->saturation, a->chromaGains[1]}), (Numbers{-5, 256, -8}));

    // Only the variant and one matrix entry change, so whatever the two packets share must come
    // out equal to what the first one gave.
    description.variant = FrameVariant::kSecondPacket;
    description.colorMatrix[8] = -9;
    const auto b = Open(description)->GetWhiteBalancePacket2();
    ASSERT_TRUE(b);
    // The gains set above belong in the shot gains alone. The levels stay at 1024.
    EXPECT_EQ((Numbers{b->shotGainR, b->shotGainB, b->levelR, b->levelB}), (Numbers{2000, 1600, 1024, 1024}));
    EXPECT_EQ(b->measuredPoints, a->measuredPoints);
    EXPECT_EQ(b->blackLevels, a->blackLevels);
    EXPECT_EQ(All(b->colorMatrix), All(description.colorMatrix));
}

TEST_P(WrittenFrame, ExtendedLensPacket) {
    test::LensDescription lens;
    // Only the distortion is switched on below. The other two corrections get strengths and tables
    // all the same, to show that these are stored whatever the switch says.
    lens.peripheral.strength = -30;
    lens.distortion = {.on = true, .strength = 40, .radii = {1, 2, 3}, .values = {4, 5, 6}};
    lens.chromatic = {.strength = 50, .radii = {7, 8}, .red = {9, 10}, .blue = {11, 12}};
    const auto p = Open({.lens = lens})->GetLensPacket();
    ASSERT_TRUE(p && p->IsExtended());

    EXPECT_EQ((Numbers{p->HasPeripheral(), p->HasDistortion(), p->HasChromatic()}), (Numbers{0, 1, 0}));
    EXPECT_EQ((Numbers{p->PeripheralStrength(), p->DistortionStrength(), p->ChromaticStrength()}),
              (Numbers{-30, 40, 50}));
    // The reader's arrays may be longer than the count, so only the counted part is taken. As
    // lists of unequal length never match, the count is checked along with the values.
    EXPECT_EQ(First(p->PeripheralCount(), p->PeripheralValues()), All(lens.peripheral.values));
    EXPECT_EQ(First(p->PeripheralCount(), p->PeripheralRadii()), All(lens.peripheral.radii));
    EXPECT_EQ(First(p->DistortionCount(), p->DistortionValues()), All(lens.distortion.values));
    EXPECT_EQ(First(p->DistortionCount(), p->DistortionRadii()), All(lens.distortion.radii));
    EXPECT_EQ(First(p->ChromaticCount(), p->RedShifts()), All(lens.chromatic.red));
    EXPECT_EQ(First(p->ChromaticCount(), p->BlueShifts()), All(lens.chromatic.blue));
    EXPECT_EQ(First(p->ChromaticCount(), p->ChromaticRadii()), All(lens.chromatic.radii));
}

TEST_P(WrittenFrame, BasicLensPacketAndShadingRegisters) {
    // Here the peripheral correction is on, the opposite of the extended packet's test, so a
    // switch with a fixed answer fails in one of the two.
    const test::LensDescription lens{.extendedPacket = false,
                                     .peripheral = {.on = true, .shadingMode = 1, .shadingExponent = 9}};
    const auto frame = Open({.lens = lens});
    const auto p = frame->GetLensPacket();
    const auto shading = frame->GetRshdReg();
    ASSERT_TRUE(p && shading);

    EXPECT_TRUE(p->HasPeripheral() && !p->HasChromatic() && !p->IsExtended());
    EXPECT_EQ(p->PixelPitchNanometres(), lens.pixelPitch);
    // The basic packet is compared through All because its arrays have to match the description in
    // length, without a count.
    EXPECT_EQ(All(p->BasicPeripheralValues()), All(lens.peripheral.values));
    EXPECT_EQ(All(p->BasicPeripheralRadii()), All(lens.peripheral.radii));
    EXPECT_EQ(All(p->BasicRedShifts()), All(lens.chromatic.red));
    EXPECT_EQ(All(p->BasicBlueShifts()), All(lens.chromatic.blue));
    EXPECT_EQ(All(p->BasicChromaticRadii()), All(lens.chromatic.radii));
    // The mode and the exponent come back as the two parameters, in this order.
    EXPECT_EQ(All(shading->parameters), (Numbers{1, 9}));
    EXPECT_EQ(shading->table, lens.peripheral.shadingTable);
    EXPECT_EQ(frame->GetBlock7Value1(), lens.id);
}

INSTANTIATE_TEST_SUITE_P(ByteOrders, WrittenFrame, testing::Values(std::endian::big, std::endian::little));

}  // namespace
}  // namespace pav
