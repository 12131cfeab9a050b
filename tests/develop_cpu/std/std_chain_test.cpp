/*
 * Checks the standard chain against the slow reference and against itself under conditions that
 * must not matter, such as worker count, strip height, CPU level and input packing. One table of
 * frames serves the comparison with the reference, the flat color test and the run on extreme
 * input. Other tests paint ramps, whose values tell which position an output sample came from.
 * Pictures are compared through a text that is empty when they are equal, so a failure reports the
 * first difference.
 */
#include "develop_cpu/std/std_chain.h"

#include <climits>
#include <random>

#include <gtest/gtest.h>

#include "core/raw_packing.h"
#include "develop_cpu/frame_changes.h"
#include "develop_cpu/host/developed_image.h"
#include "develop_cpu/std/reference_chain.h"
#include "platform/processor.h"

namespace pav::test {
namespace {

// Turns a frame into interleaved RGB of the size of the source rectangle, without margins. The
// gamma is set after the recording call, so raw is what the block ends with. The generator starts
// from its default seed, which gives the same samples in every run.
void RgbInput(TestFrame& frame) {
    PavDevelopBlock& block = frame.record.block;
    RecordAsCodes(frame, kPavGamma_OrsanLog2, 12, kMetadataFull);
    block.gammaType = kPavGamma_Raw;
    frame.record.resParam.inDataType = kPavDataType_RGBDebayered;
    frame.samples.resize(size_t{block.srcRect.width} * block.srcRect.height * 3);
    std::generate(frame.samples.begin(), frame.samples.end(), std::minstd_rand());
}

constexpr uint32_t kBayer2 = kPavDownscaleBayer2;
constexpr uint32_t kBayer4 = kPavDownscaleBayer4;

// Each entry has a name, a shape and the changes made to the frame; shape fields left out keep
// their defaults. The flat color test takes only the shape from here, so an entry that differs by
// its changes alone adds nothing new there.
const Case kCases[] = {
    {"Plain", {.width = 150}},
    {"OddCrop", {.crop = {3, 5, 70, 22}}, {Cfa<kCfaGRBG>}},
    {"OddStrips", {.margin = 12, .farMargin = 12, .strip = 3}, {Cfa<kCfaGBRG>}},
    {"NoMargins", {.margin = 0, .farMargin = 0}, {Cfa<kCfaBGGR>}},
    {"OddNarrowMargins", {.margin = 3, .farMargin = 3}},
    {"FarMarginsMissing", {.farMargin = 1}},
    {"SkippedColumns", {.farMargin = 6}, {SkipColumns}},
    {"SmallestCrop", {.margin = 0, .farMargin = 0, .crop = {5, 2, 2, 2}}},
    {"Bayer2", {.width = 160, .scaleMode = kBayer2}, {Cfa<kCfaGRBG>, Shading<1>}},
    {"Bayer2OddCrop", {.margin = 6, .strip = 1, .crop = {3, 1, 30, 14}, .scaleMode = kBayer2}},
    {"Bayer4", {.width = 200, .margin = 12, .farMargin = 2, .scaleMode = kBayer4}, {Cfa<kCfaBGGR>}},
    {"Bayer4Smallest", {.width = 8, .height = 8, .margin = 0, .farMargin = 0, .scaleMode = kBayer4}},
    {"DecodeLevel2", {.strip = 6, .decodeLevel = 2}, {SecondPacket, Shading<1>}},
    {"DecodeLevel4", {.margin = 4, .strip = 8, .decodeLevel = 4}, {SecondPacket, FourteenBits}},
    {"DecodeLevel8", {.width = 128, .decodeLevel = 8}, {SecondPacket}},
    {"SecondPacket14Bits", {}, {SecondPacket, FourteenBits, Shading<1>}},
    {"ControlPointsAreIgnored", {}, {Shading<2>}},
    {"Brighter", {}, {Stops<15>}},
    {"BeyondTheCeiling", {}, {Stops<30>}},
    {"BeyondTheDepth", {}, {BeyondTheDepth}},
    {"RawCodes10", {}, {Codes<kRaw, 10>, Stops<-5>}},
    {"RawCodes12", {.decodeLevel = 2}, {Codes<kRaw, 12>, Stops<7>}},
    {"Log", {}, {Codes<kLog, 10>, Stops<12>}},
    {"Log2", {}, {Codes<kLog2, 10>, Stops<12>}},
    {"Log2WithFullMetadata", {}, {Codes<kLog2, 10, kMetadataFull>, Shading<1>}},
    {"Debayered", {}, {Debayered}},
    {"DebayeredRawCodes", {}, {Debayered, Codes<kRaw, 12>}},
    {"DebayeredLog", {}, {Debayered, Codes<kLog, 10, kMetadataFull>}},
    {"DebayeredHalfHeight", {.halfHeight = true}, {Debayered}},
    {"HalfHeight", {.margin = 0, .farMargin = 0, .halfHeight = true}},
    {"HalfHeightHalved", {.scaleMode = kPavDownscaleHalf, .halfHeight = true}},
    {"HalfHeightBayer2", {.scaleMode = kBayer2, .halfHeight = true}},
    {"RgbInput", {}, {RgbInput, Stops<5>}},
    {"RgbInputDistorted", {}, {RgbInput, AddBarrelDistortion}},
    {"Distorted", {.crop = {1, 3, 80, 30}}, {AddBarrelDistortion}},
    {"DistortedDecodeLevel2", {.decodeLevel = 2}, {AddBarrelDistortion}},
    {"DistortedHalfHeight", {.margin = 0, .halfHeight = true}, {AddBarrelDistortion}},
    {"DistortionNeedsFullMetadata", {}, {AddBarrelDistortion, Codes<kRaw, 10>}},
    {"TwoGreens", {}, {Setting<kDebayerStdTwoGreens>}},
};

// Each developer takes all the frames in turn, so nothing may be left over from the frame before.
TEST(StdChain, GivesTheReferencePictureAtEveryLevelAndWorkerCount) {
    // The developers live across all cases on purpose of the check: a buffer sized or filled for
    // one frame meets a frame of another shape next.
    std::array<CpuDeveloper, 3> developers = {CpuDeveloper(1), CpuDeveloper(3), CpuDeveloper(7)};
    for (const Case& test : kCases) {
        const TestFrame frame = MakeFrame(test);
        // The reference is computed once per case, outside the loops over levels and workers,
        // since all of them have to give this same picture.
        const Picture expected = DevelopByReference(frame);
        for (const CpuLevel level : {CpuLevel::kBaseline, CpuLevel::kAvx2, CpuLevel::kAvx512}) {
            // The limit has to be set before the developers run. After the last round it stays at
            // the highest of the three levels.
            LimitCpuLevel(level);
            for (CpuDeveloper& developer : developers) {
                EXPECT_EQ(FirstDifference(Develop(developer, frame), expected), "")
                    << test.name << " at level " << static_cast<int>(level);
            }
        }
    }
}

// Calls the chain directly instead of through a developer, because the strip height is set on the
// context. The rows of the picture start out empty; the sink is given their width.
Picture DevelopInStrips(const TestFrame& frame, int workers, int stripRows) {
    const PavFrameRecord& record = frame.record;
    const RawMosaic mosaic(frame.Input(), record.frameWidth, record.frameHeight, RawMosaic::kPlainBits);
    WorkerPool pool(workers);
    StdChainContext context(pool);
    context.stripRows = stripRows;
    Picture picture(record.block.validRect.height);
    // A fatal assertion cannot be used in a function that returns a value, so a failed run is
    // recorded here and the picture is still returned for comparison.
    EXPECT_EQ(RunStandardChain(context, record, mosaic, PictureSink(picture, record.block.validRect.width)),
              kPavError_None);
    return picture;
}

// Each strip starts a sweep of its own, in which the rows around it are made again, so a row that depended
// on the strip before it would show here. One strip for the whole frame on one worker is the sweep of old.
TEST(StdChain, GivesTheSamePictureAtEveryStripHeight) {
    const Case tall[] = {
        {"Plain", {.height = 96}},
        {"Bayer4", {.width = 96, .height = 160, .scaleMode = kBayer4}, {Cfa<kCfaGRBG>}},
        {"HalfHeight", {.height = 64, .halfHeight = true}},
        {"HalvedExpanded", {.height = 96, .strip = 2}, {Setting<kDebayerStdHalvedExpanded>}},
        {"Distorted", {.height = 96}, {AddBarrelDistortion}},
    };
    for (const Case& test : tall) {
        const TestFrame frame = MakeFrame(test);
        // Half of INT_MAX is more rows than any of these frames has, so everything falls into one
        // strip, and rows can still be added to it without overflowing an int.
        const Picture expected = DevelopInStrips(frame, 1, INT_MAX / 2);
        for (const int workers : {1, 4}) {
            // Strips of one to three rows are lower than the reach of the vertical filters, and
            // odd heights make strips begin on both row parities of the mosaic.
            for (const int rows : {1, 2, 3, 7, kStdStripRows}) {
                EXPECT_EQ(FirstDifference(DevelopInStrips(frame, workers, rows), expected), "")
                    << test.name << " in strips of " << rows << " on " << workers << " workers";
            }
        }
    }
}

// Paints one color over the picture and its margins and expects it back at every pixel. The strip
// at the top and left is zero, so a filter that reached into it would darken the edge. Every shape
// is tried with both debayer settings.
TEST(StdChain, KeepsAFlatColorToTheEdgesOfEveryShape) {
    for (const Case& test : kCases) {
        for (const uint32_t setting : {uint32_t{kPavDebayer_Standard}, uint32_t{kDebayerStdTwoGreens}}) {
            TestFrame frame = MakeTestFrame(test.shape);
            MakeNeutral(frame);
            frame.record.resParam.debayerSetting = setting;
            frame.record.block.cfaPattern = kCfaGBRG;
            // The strip is given in full-size samples, but painting happens at the decode level: 8
            // at level 4 covers 2 samples.
            const int strip = test.shape.strip / test.shape.decodeLevel;
            Paint(frame, [&](int x, int y) {
                constexpr int kGbrg[2][2] = {{97, 72}, {122, 97}};
                return x < strip || y < strip ? 0 : kGbrg[y % 2][x % 2];
            });
            const Picture picture = Develop(frame);
            // The expected values are four times the painted sample plus the pedestal of 512: 4 *
            // 122 + 512 = 1000 for red, 4 * 97 + 512 = 900 for green and 4 * 72 + 512 = 800 for
            // blue.
            const Picture flat(picture.size(), std::vector<Pixel>(picture[0].size(), {1000, 900, 800}));
            EXPECT_EQ(FirstDifference(picture, flat), "") << test.name;
        }
    }
}

// Develops a frame from plain samples, packs the same samples and develops it again. Only the
// storage changes between the two runs, so the pictures must be equal.
TEST(StdChain, ReadsPackedInputAsItReadsPlainInput) {
    for (const uint32_t bits : {10U, 12U}) {
        TestFrame frame = MakeTestFrame({.width = 80, .crop = {5, 1, 62, 30}});
        RecordAsCodes(frame, kRaw, bits, kMetadataNone);
        const Picture expected = Develop(frame);

        // Packed samples of 10 or 12 bits need less room than plain ones of 16, so a buffer of the
        // same length is enough.
        std::vector<uint16_t> packed(frame.samples.size());
        uint32_t written = 0;
        ASSERT_EQ(
            PackRawSamples(frame.samples, {reinterpret_cast<uint8_t*>(packed.data()), packed.size() * 2},
                           frame.record.frameWidth, frame.record.frameHeight, bits, written),
            kPavError_None);
        // The packer reports bytes, while the frame stores 16-bit elements, hence the halving. The
        // unused tail is cut off so that the input has just the packed length.
        frame.samples = std::vector(packed.begin(), packed.begin() + written / 2);
        frame.record.resParam.inDataType = kPavDataType_TEV;
        EXPECT_EQ(FirstDifference(Develop(frame), expected), "") << bits;
    }
}

// Developing in one go must equal stopping at debayered output and feeding that in again. The
// first picture has to be taken before the frame is changed, as the same frame is used for all
// three runs.
TEST(StdChain, TakesTheDebayeredOutputOfAHalfHeightFrameBack) {
    TestFrame frame = MakeTestFrame({.halfHeight = true});
    RecordAsCodes(frame, kLog2, 10, kMetadataNone);
    // The ramp is constant along each row, so only the vertical steps can make a difference
    // between the two ways.
    Paint(frame, [](int, int y) { return 100 + 16 * y; });
    const Picture direct = Develop(frame);

    Debayered(frame);
    const Picture debayered = Develop(frame);
    frame.samples.clear();
    for (const std::vector<Pixel>& row : debayered) {
        // Pixels are written one after the other with their three channels together, the layout
        // that RGB input is read in.
        for (const Pixel& pixel : row) frame.samples.insert(frame.samples.end(), pixel.begin(), pixel.end());
    }
    // The recorded size must follow the replaced samples, whose number is no longer that of the
    // mosaic.
    frame.record.inDataSize = frame.Input().size();
    frame.record.resParam.inDataType = kPavDataType_RGBDebayered;
    frame.record.resParam.outDataType = kPavDataType_RGBLUTApplied;
    // The outermost rows were expanded with the help of the margins, which debayered output lacks.
    const auto inner = [](const Picture& picture) { return Picture(picture.begin() + 2, picture.end() - 3); };
    EXPECT_EQ(FirstDifference(inner(Develop(frame)), inner(direct)), "");
}

// A ramp from top to bottom shows which rows of the mosaic an output row came from.
TEST(StdChain, DevelopsHalvedRowsFromTheRightPlace) {
    // The second shape adds a crop that starts at row 12, so a mistake in the vertical origin
    // shows as well as one in the spacing.
    for (const FrameShape& shape : {FrameShape{}, FrameShape{.strip = 4, .crop = {0, 12, 40, 24}}}) {
        TestFrame frame = MakeTestFrame(shape);
        MakeNeutral(frame);
        Paint(frame, [](int, int y) { return 50 * y; });
        const Picture full = Develop(frame);
        Setting<kDebayerStdHalvedExpanded>(frame);
        const Picture expanded = Develop(frame);
        Setting<kDebayerStdHalved>(frame);
        const Picture halved = Develop(frame);

        // One mosaic row adds 50 to the sample and four times that, 200, to the output.
        constexpr int kOneRow = 4 * 50;
        const size_t half = full.size() / 2;
        for (size_t y = 0; y < full.size(); ++y) {
            // An expanded row lies half a mosaic row lower than the full one, which is 100 on this
            // ramp. The tolerance of 25 is an eighth of a row, too small to hide a shift by half a
            // row.
            EXPECT_NEAR(expanded[y][9][1], full[y][9][1] + kOneRow / 2, kOneRow / 8) << y;
            // The halved picture holds every second expanded row in its upper half; the rows below
            // must be zero.
            EXPECT_EQ(halved[y], y < half ? expanded[2 * y] : std::vector<Pixel>(full[y].size())) << y;
        }
    }
}

// Distorts the same horizontal ramp at full size and at half scale. If the reduced frame used
// another centre, its columns would come from other places on the ramp.
TEST(StdChain, DistortsAboutTheSameAxisAtTheBayerScales) {
    TestFrame frame = MakeTestFrame({.width = 128, .height = 96, .margin = 0, .farMargin = 0});
    TestFrame reduced =
        MakeTestFrame({.width = 128, .height = 96, .margin = 0, .farMargin = 0, .scaleMode = kBayer2});
    for (TestFrame* each : {&frame, &reduced}) {
        MakeNeutral(*each);
        AddBarrelDistortion(*each);
        Paint(*each, [](int x, int) { return 25 * x; });
    }
    const Picture full = Develop(frame);
    const Picture half = Develop(reduced);
    constexpr int kOneColumn = 4 * 25;
    for (size_t x = 0; x < half[0].size(); ++x) {
        // Column x of the reduced picture covers columns 2x and 2x + 1 of the full one, so the
        // values may differ by part of a column but by no more than one, which is 100 here.
        EXPECT_NEAR(half[10][x][1], full[20][2 * x][1], kOneColumn) << x;
    }
}

// The sanitizers are the judge here.
TEST(StdChain, SurvivesExtremeSamplesAndBlocks) {
    // A fixed seed makes a failure repeatable. The generator runs on through all rounds, so the
    // four passes over the table do not repeat the same values.
    std::minstd_rand random(1);
    CpuDeveloper developer(2);
    for (int round = 0; round < 4; ++round) {
        for (const Case& test : kCases) {
            TestFrame frame = MakeFrame(test);
            MakeExtreme(frame, random);
            Develop(developer, frame);
        }
    }
}

// Each entry spoils a default frame in its own way and names the error expected for it. The
// developer is called directly here because its error code is what counts.
TEST(StdChain, RefusesWhatItCannotDevelopAndWritesNothing) {
    const std::pair<Change, PavError> refusals[] = {
        {[](TestFrame& f) { f.record.resParam.outDataType = kPavDataType_PAVDecompressed; },
         kPavError_InvalidParameter},
        {[](TestFrame& f) { f.record.resParam.inDataType = kPavDataType_RGBLUTApplied; },
         kPavError_InvalidParameter},
        {[](TestFrame& f) { f.samples.pop_back(); }, kPavError_InvalidParameter},
        {[](TestFrame& f) { RgbInput(f), f.samples.pop_back(); }, kPavError_InvalidParameter},
        {[](TestFrame& f) { f.record.block.periphHeight = 200; }, kPavError_InvalidParameter},
        {[](TestFrame& f) { FourteenBits(f), f.record.resParam.inDataType = kPavDataType_TEV; },
         kPavError_NotSupported},
    };
    CpuDeveloper developer(1);
    for (const auto& [change, expected] : refusals) {
        TestFrame frame = MakeTestFrame();
        change(frame);
        std::vector<uint16_t> image(DevelopedSamples(frame.record.block));
        EXPECT_EQ(developer.DevelopOnCpu(frame.record, frame.Input(),
                                         DevelopedImageSink(image, frame.record.block.validRect.width)),
                  expected);
        // The image starts as zeros, so any other value in it afterwards means that something was
        // written before the refusal.
        EXPECT_EQ(image, std::vector<uint16_t>(image.size()));
    }
}

}  // namespace
}  // namespace pav::test
