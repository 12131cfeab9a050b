/*
 * Checks how lens packets become the correction record of a develop block: which curves are
 * copied, which corrections are switched off and what the radius table holds. Most tests change
 * one good lens description, prepare a whole frame from it and look at the block's lensInfo. The
 * limit on curve points is tested by filling a record directly from packet values.
 */
#include "sdk/prepare/lens_record.h"

#include "sdk/prepare/prepared_frame.h"
#include "support/packet_writers.h"

namespace pav::test {
namespace {

// Starts with the three corrections on, so one that is off in a record was turned off by the
// change under test.
LensDescription CorrectedLens() {
    LensDescription lens;
    lens.peripheral.on = lens.chromatic.on = lens.distortion.on = true;
    return lens;
}

tagLensCorrectionInfo RecordOf(const LensDescription& lens, PavFormatId format = kPavFormat_MovieFrame) {
    return BlockOf(FlatRequest({.lens = lens}, format)).lensInfo;
}

TEST(LensRecord, TakesTheCurvesOfBothPacketsInBothKinds) {
    LensDescription lens = CorrectedLens();
    lens.id = 508;
    lens.peripheral.strength = 30;
    // Covers both sides of the zero point: 16384 stands for 0 and 24576 for 0.1, while 4096, well
    // below it, must come out as 0 too.
    lens.chromatic.red = {4096, 16384, 24576, 0, 0, 0};
    for (const bool extended : {false, true}) {
        for (const PavFormatId format : {kPavFormat_SingleFrame, kPavFormat_MovieFrame}) {
            lens.extendedPacket = extended;
            const tagLensCorrectionInfo record = RecordOf(lens, format);
            EXPECT_FLOAT_EQ(record.pixelPitch, 0.00536F);
            // The strength of 30 percent reaches the record only through the extended packet;
            // without it the gain is 0.5.
            EXPECT_FLOAT_EQ(record.peripheralGain, extended ? 0.3F : 0.5F);
            EXPECT_EQ(
                std::tuple(record.peripheralCount, record.peripheralValue[5], record.peripheralRadius[5]),
                std::tuple(6U, 5700U, 4095U));
            EXPECT_EQ(record.shadingTable[255], 767U);
            EXPECT_EQ(std::tuple(record.chromaticCount, record.chromaticRadius[0]), std::tuple(7U, 700U));
            EXPECT_EQ(std::tuple(record.chromaticRed[0], record.chromaticRed[1], record.chromaticRed[2]),
                      std::tuple(0.0F, 0.0F, 0.1F));
            // The distortion curve comes with the extended packet alone, so the count is 0 without
            // it.
            EXPECT_EQ(record.distortionCount, extended ? 6U : 0U);
        }
    }
}

TEST(LensRecord, ACorrectionThatCannotBeEvaluatedStaysOff) {
    struct Case {
        void (*change)(LensDescription&);
        std::array<uint32_t, 3> on;  // Peripheral, chromatic, distortion.
    };
    int row = 0;
    // Each row spoils one thing and shows how far that reaches. A pixel pitch of 0 stops the
    // chromatic and distortion corrections but not the peripheral one, while an empty distortion
    // curve stops only its own correction.
    for (const Case& c : std::initializer_list<Case>{
             {[](auto&) {}, {1, 1, 1}},
             {[](auto& lens) { lens.id = 1; }, {1, 1, 0}},
             {[](auto& lens) { lens.id = 490; }, {0, 0, 0}},
             {[](auto& lens) { lens.extendedPacket = false; }, {1, 1, 0}},
             {[](auto& lens) { lens.pixelPitch = 0; }, {1, 0, 0}},
             {[](auto& lens) { lens.distortion.radii.clear(); }, {1, 1, 0}},
             {[](auto& lens) { lens.distortion.radii.back() = 0; }, {1, 1, 0}},
             {[](auto& lens) { lens.chromatic.radii.clear(); }, {1, 0, 1}},
             {[](auto& lens) { lens.chromatic.radii = {0}; }, {1, 0, 1}},
             {[](auto& lens) { lens.chromatic.radii.back() = 3500; }, {1, 0, 1}},
         }) {
        LensDescription lens = CorrectedLens();
        c.change(lens);
        const tagLensCorrectionInfo record = RecordOf(lens);
        EXPECT_EQ((std::array{record.peripheralOn, record.chromaticOn, record.distortionOn}), c.on) << row++;
    }
}

TEST(LensRecord, ACurveHasAtMost24Points) {
    // These are the places of the three curve counts among the packet's values. A count of 24 must
    // pass and 25 must fail for each of them, so that no curve runs past its array in the record.
    for (const size_t countAt : {49, 50, 51}) {
        for (const uint16_t count : {24, 25}) {
            LensPacket packet = {LensPacketValues(CorrectedLens())};
            packet.values[countAt] = count;
            tagLensCorrectionInfo record{};
            EXPECT_EQ(FillLensCorrectionInfo(packet, {}, 0, record), count == 24);
        }
    }
}

TEST(LensRecord, RadiusTableFollowsTheSplineAndItsContinuation) {
    LensDescription lens = CorrectedLens();
    const tagLensCorrectionInfo record = RecordOf(lens);
    // From a separate model of the formulas.
    for (const auto& [radius, displacement] : {std::pair{0, 0.0F},
                                               {100, -0.000356668159F},
                                               {1000, -0.00208056426F},
                                               {2500, -0.0115814114F},
                                               {4095, -0.030460264F},
                                               {6000, -0.046504244F},
                                               {14000, -0.0321547668F}}) {
        EXPECT_FLOAT_EQ(record.radiusTable[radius], displacement) << radius;
    }
    lens.distortion.radii.back() = 14001;
    // A last radius of 14001 is out of range, and the table must then stay zero throughout, with
    // no part of the curve filled in.
    EXPECT_EQ(std::ranges::count(RecordOf(lens).radiusTable, 0.0F), kRadiusTableSize);
}

}  // namespace
}  // namespace pav::test
