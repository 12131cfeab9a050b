/*
 * Holds the high-quality developing chain, and some of its steps run alone, to the results they
 * must give. MakeHqFrame turns a shape and a list of changes into a frame; the developed picture
 * is then compared with a reference, or with the same frame developed in another way. CPU level,
 * worker count and strip height may not alter a sample. Several tests keep one developer for many
 * frames, because its tables outlive a frame. The tests of single steps fill the planes of a
 * PavHQProcContext, run the step over an area and read the planes back.
 */
#include <climits>

#include <gtest/gtest.h>

#include "develop_cpu/hq/hq_frames.h"
#include "develop_cpu/hq/interpolation.h"
#include "develop_cpu/hq/interpolation_yuv.h"
#include "develop_cpu/hq/median_filter.h"
#include "develop_cpu/hq/raw_developer.h"
#include "develop_cpu/hq/reference_chain.h"
#include "develop_cpu/hq/white_balance_rgb.h"
#include "platform/processor.h"

namespace pav::test {
namespace {

// Shifts that pass the limit of six samples towards the corners.
void Fringes(TestFrame& frame) {
    tagLensCorrectionInfo& lens = frame.record.block.lensInfo;
    lens.chromaticOn = 1;
    lens.pixelPitch = 0.25F;
    lens.chromaticScale = 0.9F;
    // The count is one more than the number of points: 4 for the three radii here, kLensPoints + 1
    // for a full table, and 1 for a table without points, which must shift nothing.
    lens.chromaticCount = 4;
    lens.chromaticRadius = {500, 900, 1500};
    lens.chromaticRed = {0.1F, 0.5F, 1.4F};
    lens.chromaticBlue = {-0.2F, -0.1F, -1.3F};
}

// Every point that a record holds, with radii that turn back on themselves now and then.
void EveryFringe(TestFrame& frame) {
    Fringes(frame);
    tagLensCorrectionInfo& lens = frame.record.block.lensInfo;
    lens.chromaticCount = kLensPoints + 1;
    for (int j = 0; j < kLensPoints; ++j) {
        // Radii climb by 60, but 200 is added at j = 3, 8 and so on: points 3 and 4 lie at 380 and
        // 240, so the table is not sorted there.
        lens.chromaticRadius[j] = 60 * j + (j % 5 == 3 ? 200 : 0);
        lens.chromaticRed[j] = 0.05F * static_cast<float>(j);
        lens.chromaticBlue[j] = -0.04F * static_cast<float>(j % 7);
    }
}

// Pulls from beyond the margins, and from beyond the end of the radius table.
void Pincushion(TestFrame& frame) {
    // Comes first, so that the two values below stand whatever it writes. The negative scale turns
    // the barrel into its opposite.
    AddBarrelDistortion(frame);
    frame.record.block.lensInfo.distortionScale = -0.6F;
    frame.record.block.lensInfo.pixelPitch = 1.7F;
}

// The value is a template parameter here and in the two functions below, which makes
// PacketOffset<1> a plain function of a frame that can stand in a case's list of changes.
template <int kOffset>
void PacketOffset(TestFrame& frame) {
    frame.record.block.wbPacketOffset = kOffset;
}

template <uint32_t kMode>
void NrMode(TestFrame& frame) {
    frame.record.devParam.nrMode = kMode;
}

template <uint32_t kGamma>
void OutGamma(TestFrame& frame) {
    frame.record.devParam.outGamma = kGamma;
}

// The height shrinks from what the frame already has, so this suits frames with more than ten
// valid rows.
void LowerBand(TestFrame& frame) {
    frame.record.block.validRect.y = 6;
    frame.record.block.validRect.height -= 10;
}

constexpr uint32_t kHalf = kPavDownscaleHalf;

// Two tests run through this table: the comparison with the reference and the run on extreme
// samples. A new case therefore has to make sense to both. Shape fields that a case does not name
// keep their defaults.
const Case kCases[] = {
    {"SeveralStrips", {.width = 20, .height = 140}, {Detail<4>, Fringes}},
    {"SeveralRuns", {.width = 1100, .height = 2, .strip = 1}, {Detail<4>, Fringes, Shading<1>}},
    {"EveryFringe", {}, {EveryFringe, Cfa<kCfaGBRG>}},
    {"Gentle", {}, {Gentle}},
    {"OddCrop", {.crop = {3, 5, 70, 22}}, {Cfa<kCfaGRBG>, LowerBand}},
    {"OddStrips", {.margin = 12, .farMargin = 12, .strip = 3}, {Cfa<kCfaGBRG>, Gentle}},
    {"NoMargins", {.margin = 0, .farMargin = 0}, {Cfa<kCfaBGGR>, Detail<10>}},
    {"FarMarginsMissing", {.margin = 3, .farMargin = 4}, {SkipColumns, BeyondTheDepth}},
    {"SmallestCrop", {.margin = 0, .farMargin = 0, .crop = {86, 38, 2, 2}}, {Detail<1>, Fringes, Pincushion}},
    {"SmallestFrame",
     {.width = 2, .height = 2, .margin = 0, .farMargin = 0},
     {Detail<1>, Fringes, Pincushion}},
    {"ControlPoints", {}, {Shading<2>, Cfa<kCfaGBRG>}},
    {"TenBits", {}, {Codes<kRaw, 10, kMetadataFull>}},
    {"FourteenBits", {}, {FourteenBits, Cfa<kCfaGRBG>}},
    {"SecondPacket", {}, {SecondPacket, Shading<1>}},
    {"SecondPacketUnshaded", {}, {SecondPacket, Cfa<kCfaBGGR>}},
    {"SecondPacket14Bits", {}, {SecondPacket, FourteenBits, Cfa<kCfaGRBG>}},
    {"NarrowDither", {}, {SecondPacket, FourteenBits, PacketOffset<1>, Shading<1>}},
    {"WideDither", {}, {SecondPacket, FourteenBits, PacketOffset<2>}},
    {"Detail", {}, {Gentle, Detail<7>, Stops<13>}},
    {"DetailForDci", {}, {Gentle, Detail<3>, OutGamma<kPavGamma_DCI>, Stops<-5>}},
    {"DetailForHalvo", {}, {Gentle, Detail<9>, OutGamma<kPavGamma_Halvo>}},
    {"DetailForLog2", {}, {Gentle, Detail<9>, OutGamma<kPavGamma_OrsanLog2>}},
    {"DetailForLog3", {}, {Gentle, Detail<9>, OutGamma<kPavGamma_OrsanLog3>}},
    {"DetailForOtherGammas", {}, {Gentle, Detail<9>, OutGamma<kPavGamma_OrsanLog>}},
    {"BeyondTheCeiling", {}, {Detail<10>, Stops<30>}},
    {"RawCodes10", {}, {Codes<kRaw, 10>, Cfa<kCfaBGGR>, BeyondTheDepth}},
    {"RawCodesTakeNoLensData", {}, {Codes<kRaw, 12>, Fringes, AddBarrelDistortion}},
    {"Log", {}, {Gentle, Codes<kLog, 10>, Detail<5>, Stops<12>}},
    {"Log2", {}, {Codes<kLog2, 10, kMetadataFull>, Detail<5>, Stops<12>, Fringes}},
    {"ProductsBeyond32Bits", {}, {Codes<kLog2, 10>, Stops<70>}},
    {"Debayered", {}, {Debayered, Stops<10>, Detail<5>}},
    {"DebayeredLog", {}, {Debayered, Codes<kLog, 10>, Stops<10>}},
    {"HalfHeight", {.margin = 0, .farMargin = 0, .halfHeight = true}, {Detail<5>}},
    {"HalfHeightOddRow", {.strip = 1, .crop = {1, 1, 80, 38}, .halfHeight = true}, {Gentle, Cfa<kCfaGBRG>}},
    {"HalfHeightWideMedian", {.halfHeight = true}, {NrMode<kPavNrMode_Set0>}},
    {"HalfHeightNoMedian", {.halfHeight = true}, {NrMode<kPavNrMode_Set1>}},
    {"HalfHeightHalved", {.margin = 4, .scaleMode = kHalf, .halfHeight = true}, {Debayered, Pincushion}},
    {"HalfHeightForTheHost", {.scaleMode = kPavDownscaleQuarter, .halfHeight = true}, {[](TestFrame& frame) {
         frame.record.block.validRect.height /= 2;
     }}},
    {"HalfHeightDistorted", {.strip = 2, .halfHeight = true}, {AddBarrelDistortion}},
    {"Barrel", {.width = 300, .height = 12, .strip = 5}, {AddBarrelDistortion}},
    {"Pincushion", {.margin = 2, .crop = {1, 3, 80, 30}}, {Pincushion}},
    {"BalanceFirst", {}, {Setting<kDebayerHqBalanceFirst>, Stops<20>}},
    {"BalanceFirstLog", {}, {Setting<kDebayerHqBalanceFirst>, Codes<kLog, 10>, Cfa<kCfaGRBG>}},
};

// Each developer takes all the frames in turn, so nothing may be left over from the frame before. A sink
// that packs the samples itself may be left the last curve.
TEST(HqChain, GivesTheReferencePictureAtEveryLevelAndWorkerCount) {
    CpuDeveloper alone(1);
    CpuDeveloper several(3);
    for (const Case& test : kCases) {
        SCOPED_TRACE(test.name);
        const TestFrame frame = MakeHqFrame(test);
        // Worked out once for each frame, so that all the runs below are held to the same picture
        // and not to each other.
        const Picture expected = DevelopHqByReference(frame, UntunedBlock(frame));
        for (const CpuLevel level : {CpuLevel::kBaseline, CpuLevel::kAvx2, CpuLevel::kAvx512}) {
            LimitCpuLevel(level);
            EXPECT_EQ(FirstDifference(Develop(alone, frame), expected), "") << static_cast<int>(level);
            EXPECT_EQ(FirstDifference(Develop(several, frame), expected), "") << static_cast<int>(level);
            EXPECT_EQ(FirstDifference(Develop(several, frame, true), expected), "")
                << static_cast<int>(level);
        }
    }
}

// The correction's tables are kept from frame to frame, and each frame here differs from the one before in
// something that they are built from.
TEST(HqChain, CorrectsEachFrameWithTheLevelsOfItsOwn) {
    const auto secondPacket14 = [](TestFrame& f) { SecondPacket(f), FourteenBits(f); };
    // The empty lists go back to the plain frame, so that leaving a setting is checked as well as
    // entering it: a shading table still in use after Shading<1> would show in the frame that
    // follows.
    const std::vector<Change> frames[] = {
        {},
        {[](TestFrame& f) { f.record.block.blackLevel[0] += 3; }},
        {[](TestFrame& f) { f.record.block.blackLevel[2] -= 8; }},
        {[](TestFrame& f) { f.record.block.wbGain[3] += 20; }},
        {[](TestFrame& f) { f.record.block.shotGain[1] += 10; }},
        {},
        {Shading<1>},
        {},
        {Fringes},
        {},
        {SecondPacket},
        {SecondPacket, [](TestFrame& f) { f.record.block.drScale = 1.5F; }},
        {secondPacket14, PacketOffset<1>},
        {secondPacket14, PacketOffset<2>},
        {Codes<kRaw, 12>},
        {Codes<kRaw, 10>},
        {Codes<kRaw, 10>, [](TestFrame& f) { f.record.block.wbGain[0] -= 90; }},
    };
    CpuDeveloper developer(2);
    for (const std::vector<Change>& changes : frames) {
        SCOPED_TRACE(&changes - frames);
        const TestFrame frame = MakeHqFrame({"", {}, changes});
        EXPECT_EQ(FirstDifference(Develop(developer, frame), Develop(frame)), "");
    }

    // A curve changed in place.
    TestFrame frame = MakeHqFrame({"", {}, {Codes<kRaw, 12>}});
    std::vector<uint16_t> curve(frame.record.block.inputCurve.values.begin(),
                                frame.record.block.inputCurve.values.end());
    frame.record.block.inputCurve = {.values = curve};
    Develop(developer, frame);
    // The mask takes the 12-bit code of a sample in the frame, so the entry that changes is one
    // the frame uses. The curve keeps its address and length, so tables kept on the strength of
    // those two alone would give the old picture.
    curve[frame.samples[1000] & 4095] += 100;
    EXPECT_EQ(FirstDifference(Develop(developer, frame), Develop(frame)), "");
}

// Builds the raw developer directly, without CpuDeveloper, because the strip height has to be
// fixed before the chain is prepared. The picture gets its rows here, one for each row of the
// valid rectangle, and the sink fills them while the chain runs.
Picture DevelopInStrips(const TestFrame& frame, int workers, int stripRows) {
    const PavFrameRecord& record = frame.record;
    const RawMosaic mosaic(frame.Input(), record.frameWidth, record.frameHeight, RawMosaic::kPlainBits);
    WorkerPool pool(workers);
    PavHQ_RawDeveloper developer(pool);
    developer.FixStripRows(stripRows);
    Picture picture(record.block.validRect.height);
    EXPECT_EQ(
        developer.PrepareHQChainInput(record, mosaic, PictureSink(picture, record.block.validRect.width)),
        kPavError_None);
    return picture;
}

// The heights are those that the plan may choose, in pairs of rows or, where rows are doubled, in pairs of
// the rows before; odd ones, which it does not choose, show that no step leans on the pairs. Both lens
// corrections run in strips of their own, before and after the remap.
TEST(HqChain, GivesTheSamePictureAtEveryStripHeight) {
    const Case tall[] = {
        {"Detail", {.height = 100, .strip = 1}, {Detail<5>, Cfa<kCfaGRBG>}},
        {"Lens", {.height = 100}, {Fringes, AddBarrelDistortion}},
        {"Pyramid", {.height = 64}, {NrMode<kPavNrMode_Set0>}},
        {"HalfHeight", {.height = 64, .halfHeight = true}, {Detail<5>}},
        {"HalvedExpanded", {.height = 96, .strip = 2}, {Setting<kDebayerHqHalvedExpanded>}},
    };
    for (const Case& test : tall) {
        const TestFrame frame = MakeHqFrame(test);
        // A height beyond any of these frames makes the whole picture one strip, on one worker.
        // Half of INT_MAX can still be doubled without overflow.
        const Picture expected = DevelopInStrips(frame, 1, INT_MAX / 2);
        for (const int workers : {1, 4}) {
            for (const int rows : {1, 2, 3, 4, 20, 32, 36, 50}) {
                EXPECT_EQ(FirstDifference(DevelopInStrips(frame, workers, rows), expected), "")
                    << test.name << " in strips of " << rows << " on " << workers << " workers";
            }
        }
    }
}

// A ramp from top to bottom shows which rows of the mosaic an output row came from.
TEST(HqChain, DevelopsAveragedLinePairsFromTheRightPlace) {
    for (const FrameShape& shape : {FrameShape{}, FrameShape{.strip = 3, .crop = {0, 11, 40, 24}}}) {
        TestFrame frame = MakeHqFrame({"", shape, {MakeNeutral, Codes<kLog2, 10>, Stops<20>}});
        frame.record.block.inputCurve = {};
        // The ramp rises by 8 codes a row and the picture by 4 for each of those, so one row is
        // worth 32. The mean of two neighbouring rows lies half a row on, at 16, and the tolerance
        // of 8 is too small to let a picture displaced by a whole row, or one without averaging,
        // pass.
        constexpr int kOneRow = 4 * 8;
        Paint(frame, [](int, int y) { return 520 + 8 * y; });
        const Picture full = Develop(frame);
        Setting<kDebayerHqHalvedExpanded>(frame);
        const Picture expanded = Develop(frame);
        Setting<kDebayerHqHalved>(frame);
        const Picture halved = Develop(frame);

        for (size_t y = 0; y < full.size(); ++y) {
            EXPECT_NEAR(expanded[y][9][1], full[y][9][1] + kOneRow / 2, kOneRow / 4) << y;
            const bool picture = y < full.size() / 2;
            // The halved picture fills the upper half with the even rows of the expanded one, and
            // the rest stays zero. Of 24 rows, row 5 equals expanded row 10, and rows 12 to 23 are
            // blank.
            EXPECT_EQ(halved[y], picture ? expanded[2 * y] : std::vector<Pixel>(full[y].size())) << y;
        }
    }
}

TEST(HqChain, KeepsAFlatColorWhenThePyramidPrecedesTheMosaicsWhiteBalance) {
    TestFrame frame = MakeHqFrame({"", {}, {MakeNeutral, Setting<kDebayerHqBalanceFirst>}});
    // Each 2 x 2 cell holds 2000, 1500, 1500 and 1000. The mosaic is uneven from sample to sample
    // but the same color everywhere, so a noise filter that keeps the colors of the mosaic apart
    // has nothing to change.
    Paint(frame, [](int x, int y) { return 2000 - 500 * (x % 2 + y % 2); });
    const Picture plain = Develop(frame);
    NrMode<kPavNrMode_Set0>(frame);
    EXPECT_EQ(FirstDifference(Develop(frame), plain), "");
}

TEST(HqChain, PassesAColorWithoutAShotGainUnbalanced) {
    TestFrame frame = MakeHqFrame({"", {}, {MakeNeutral, Codes<kLog, 10>}});
    const Picture unity = Develop(frame);
    // With the shot gain at zero, the white balance and tone gains below must have no effect. They
    // are far from neutral and differ between colors, so any that reached the samples would show
    // against the picture taken before.
    frame.record.block.shotGain = {};
    frame.record.block.wbGain = {3000, 200, 200, 4000};
    frame.record.block.toneGain = 1;
    EXPECT_EQ(FirstDifference(Develop(frame), unity), "");
}

// The reference takes its tuning from the same function as the chain.
TEST(HqTuningBlock, SuitsTheDemosaicAndTheMedianToTheFrame) {
    const struct {
        uint32_t cameraVariant;
        bool halfHeight;
        uint32_t nrMode;
        // Holds interpLevel, halfHeightFlag and medianMode in that order. In these cases noise
        // reduction Off still gives median mode 1, while Set0 gives 2 and Set1 gives 0.
        std::array<int32_t, 3> levelKernelsMedian;
    } cases[] = {
        {kVariantLog, false, kPavNrMode_Off, {128, 0, 1}},
        {kVariantSecondPacket, false, kPavNrMode_Set0, {512, 0, 2}},
        {kVariantLog, true, kPavNrMode_Set1, {3072, 1, 0}},
    };
    for (const auto& c : cases) {
        const PavHQTuningBlock tuning =
            BuildHQParamContext({.halfHeight = c.halfHeight, .cameraVariant = c.cameraVariant}, c.nrMode);
        EXPECT_EQ((std::array{tuning.interpLevel, tuning.halfHeightFlag, tuning.medianMode}),
                  c.levelKernelsMedian);
    }
}

// Runs `step` over one row that holds `colors`, as luma and chroma.
std::vector<Triple> BalanceRow(const PavHQ_WhiteBalanceRGB& step, const std::vector<Triple>& colors) {
    const Area row{0, 0, static_cast<int>(colors.size()), 1};
    PavHQProcContext context;
    // The planes have to cover the row before samples are written to them. Luma is stored unsigned
    // and chroma signed, which is why the accessors differ.
    for (WorkPlane& plane : context.work) plane.Cover(row);
    for (int x = 0; x < row.right; ++x) {
        *context.work[kLuma].At(x, 0) = static_cast<uint16_t>(colors[x][0]);
        *context.work[kChromaBlue].SignedAt(x, 0) = static_cast<int16_t>(colors[x][1]);
        *context.work[kChromaRed].SignedAt(x, 0) = static_cast<int16_t>(colors[x][2]);
    }
    // The step works in place: its results are read from the planes that held its input.
    step.Run(context, row);
    std::vector<Triple> balanced;
    for (int x = 0; x < row.right; ++x) {
        balanced.push_back({*context.work[kLuma].At(x, 0), *context.work[kChromaBlue].SignedAt(x, 0),
                            *context.work[kChromaRed].SignedAt(x, 0)});
    }
    return balanced;
}

// Luma and chroma at the ends of their ranges and between, through clamps, both ends of the tables, and the
// exposures that reach the clip level from below and from above.
TEST(HqWhiteBalanceRgb, GivesTheReferenceColorsOverTheWholeRangeAtEveryLevel) {
    const Case cases[] = {
        {"Raw", {}, {}},
        {"RawBeyondTheCeiling", {}, {Stops<30>}},
        {"RawDarkened", {}, {Stops<-15>}},
        {"RawDebayered", {}, {Debayered, Stops<10>}},
        {"Log", {}, {Codes<kLog, 10>, Stops<12>}},
        {"Log2", {}, {Codes<kLog2, 10>, Stops<70>}},
        {"LogDebayered", {}, {Codes<kLog, 10>, Debayered}},
    };
    // Each luma meets each pair of chromas, 12 x 9 x 9 = 972 colors. With the 600 random ones the
    // row is 1572 long, which is not a multiple of 8 or 16, so vector code is left with a
    // remainder to handle.
    constexpr int kLumas[] = {0, 1, 511, 512, 1023, 1024, 5193, 8191, 16383, 16384, 40000, 65535};
    constexpr int kChromas[] = {INT16_MIN, -8192, -4097, -1, 0, 1, 4095, 8191, INT16_MAX};
    std::vector<Triple> colors;
    for (const int y : kLumas) {
        for (const int cb : kChromas) {
            for (const int cr : kChromas) colors.push_back({y, cb, cr});
        }
    }
    // The fixed seed gives the same colors in each run. Luma stays below 20000 and chroma within
    // -8192 to 8191; the cast to int comes before the subtraction because the generator's numbers
    // are unsigned.
    std::minstd_rand random(4);
    for (int i = 0; i < 600; ++i) {
        colors.push_back({static_cast<int>(random() % 20000), static_cast<int>(random() % 16384) - 8192,
                          static_cast<int>(random() % 16384) - 8192});
    }
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        const TestFrame frame = MakeHqFrame(test);
        for (const bool denoised : {false, true}) {
            // Built once and run at each level, so whatever the constructor prepares has to serve
            // them all.
            const PavHQ_WhiteBalanceRGB step(frame.record, denoised);
            for (const CpuLevel level : {CpuLevel::kBaseline, CpuLevel::kAvx2, CpuLevel::kAvx512}) {
                LimitCpuLevel(level);
                const std::vector<Triple> balanced = BalanceRow(step, colors);
                for (size_t x = 0; x < colors.size(); ++x) {
                    ASSERT_EQ(balanced[x], ReferenceWhiteBalance(frame, colors[x], denoised))
                        << static_cast<int>(level) << (denoised ? " denoised" : "") << " at " << colors[x][0]
                        << ", " << colors[x][1] << ", " << colors[x][2];
                }
            }
        }
    }
}

// Full-scale steps between neighbours make the largest colour differences, which the chroma clamps.
TEST(HqInterpolationYuv, GivesTheReferenceLumaAndChromaOfExtremeMosaics) {
    constexpr int kExtremes[] = {0, 1, 16383, 16384, 32768, 65535};
    const Samples bayer([&](int x, int y) {
        const uint32_t hash =
            (static_cast<uint32_t>(x) * 73856093U ^ static_cast<uint32_t>(y) * 19349663U) * 2654435761U >> 16;
        // Three quarters of the samples are 0 or 65535, chosen by bit 3 of the hash, and the rest
        // come from the table. A hash of 10 gives 65535; a hash of 14 has 6 in its low bits and
        // takes entry 14 % 6 = 2, which is 16383. The value depends on x and y alone, so the
        // reference and the chain see the same mosaic.
        return (hash & 7) < 6 ? ((hash >> 3) & 1) * 65535 : kExtremes[hash % std::size(kExtremes)];
    });
    const Area area{0, 0, 1100, 40};  // more than one round of pairs
    for (const uint32_t cfa : {kCfaGRBG, kCfaBGGR}) {
        SCOPED_TRACE(cfa);
        TestFrame frame = MakeHqFrame({"", {}, {}});
        frame.record.block.cfaPattern = cfa;
        const PavHQTuningBlock tuning = UntunedBlock(frame);
        const Triples expected = ReferenceDemosaic(bayer, frame.record.block, tuning);
        const PavHQ_Interpolation demosaic(tuning, cfa, frame.record.devParam.nrMode);
        const PavHQ_InterpolationYUV yuv(cfa, false);
        for (const CpuLevel level : {CpuLevel::kBaseline, CpuLevel::kAvx2, CpuLevel::kAvx512}) {
            LimitCpuLevel(level);
            PavHQProcContext context;
            // The input needs this margin because the demosaic reads around the area it fills, and
            // that area is itself whatever the second step asks for.
            const Area reach = area.Grown(12, 8);
            context.input.Cover(reach);
            for (int y = reach.top; y < reach.bottom; ++y) {
                for (int x = reach.left; x < reach.right; ++x) *context.input.At(x, y) = bayer(x, y);
            }
            // The order matters: the second step reads the planes that the demosaic writes, and
            // needs them over its own wider area, not just over the one it fills.
            demosaic.Run(context, yuv.Needs(area));
            yuv.Run(context, area);
            for (int y = area.top; y < area.bottom; ++y) {
                for (int x = area.left; x < area.right; ++x) {
                    const Triple got = {*context.work[kLuma].At(x, y),
                                        *context.work[kChromaBlue].SignedAt(x, y),
                                        *context.work[kChromaRed].SignedAt(x, y)};
                    ASSERT_EQ(got, expected(x, y)) << static_cast<int>(level) << " at " << x << ", " << y;
                }
            }
        }
    }
}

// No request and no tuning property changes the scope.
TEST(HqMedianFilter, FiltersThePlanesOfItsScope) {
    for (const int32_t scope : {0, 1, 2}) {
        PavHQProcContext context;
        for (WorkPlane& plane : context.work) {
            // Gives pixel (0, 0) its 3 x 3 neighbourhood, with 500 in the middle of zeros. The
            // median of those nine is 0, so a filtered plane reads 0 and one passed over still
            // reads 500.
            plane.Cover({-1, -1, 2, 2});
            *plane.At(0, 0) = 500;
        }
        PavHQ_MedianFilter({.medianMode = 1, .medianOn = scope}).Run(context, {0, 0, 1, 1});
        // Scope 0 leaves both planes alone, 1 filters the chroma but not the luma, and 2 filters
        // both.
        EXPECT_EQ(*context.work[kLuma].At(0, 0), scope == 2 ? 0 : 500);
        EXPECT_EQ(*context.work[kChromaRed].At(0, 0), scope == 0 ? 500 : 0);
    }
}

TEST(HqChain, LeavesThePictureAloneForALensRecordThatDescribesNoShift) {
    const Picture plain = Develop(MakeHqFrame({}));
    // Each of these takes away one thing that a shift needs: the scale, the points, the pixel
    // pitch, or the radii and shifts themselves. They are listed after Fringes because they undo
    // part of what it sets.
    const Change empties[] = {
        [](TestFrame& f) { f.record.block.lensInfo.chromaticScale = 0; },
        [](TestFrame& f) { f.record.block.lensInfo.chromaticCount = 1; },
        [](TestFrame& f) { f.record.block.lensInfo.pixelPitch = 0; },
        [](TestFrame& f) {
            f.record.block.lensInfo.chromaticRadius = {},
            f.record.block.lensInfo.chromaticRed = f.record.block.lensInfo.chromaticBlue = {};
        },
    };
    for (const Change empty : empties) {
        TestFrame frame = MakeHqFrame({"", {}, {AddBarrelDistortion, Fringes, empty}});
        // The distortion data stay in the record but count for nothing at a scale of zero, so the
        // remap has to leave the picture alone as well.
        frame.record.block.lensInfo.distortionScale = 0;
        EXPECT_EQ(FirstDifference(Develop(frame), plain), "");
    }
}

// The sanitizers are the judge here.
TEST(HqChain, SurvivesExtremeSamplesAndBlocks) {
    constexpr uint32_t kSettings[] = {kPavDebayer_HighQuality, kDebayerHqBalanceFirst,
                                      kDebayerHqHalvedExpanded, kDebayerHqHalved};
    std::minstd_rand random(2);
    CpuDeveloper developer(2);
    for (const uint32_t setting : kSettings) {
        for (const Case& test : kCases) {
            TestFrame frame = MakeHqFrame(test);
            // Comes before the settings below, so that these hold whatever it writes: a noise
            // reduction mode of 1 or 2 and a chromatic count from 0 to 25. The seed is fixed, so a
            // failure can be repeated.
            MakeExtreme(frame, random);
            // Lower frames, such as the two rows of SmallestFrame and SeveralRuns, keep the
            // setting that their case gave them.
            if (frame.record.frameHeight >= 8) frame.record.resParam.debayerSetting = setting;
            frame.record.devParam.nrMode = 1 + random() % 2;
            frame.record.block.lensInfo.chromaticCount = random() % 26;
            // The result is not looked at, since a refusal is as good an outcome here as a
            // picture.
            Develop(developer, frame);
        }
    }
}

TEST(HqChain, RefusesWhatItCannotDevelop) {
    // A refusal has to come before the first row is delivered, so any row that reaches this sink
    // fails the test.
    struct NoSink : RgbRowSink {
        void WriteRow(int, const ConstRgbRow&) const override { ADD_FAILURE(); }
    };
    const Change refused[] = {
        [](TestFrame& f) { f.record.resParam.outDataType = kPavDataType_TEV; },
        [](TestFrame& f) { f.record.block.periphWidth = 104; },
        [](TestFrame& f) { f.record.block.skipColumns = UINT32_MAX; },
    };
    CpuDeveloper developer(1);
    for (const Change change : refused) {
        const TestFrame frame = MakeHqFrame({"", {}, {change}});
        EXPECT_EQ(developer.DevelopOnCpu(frame.record, frame.Input(), NoSink()), kPavError_InvalidParameter);
    }
}

}  // namespace
}  // namespace pav::test
