// This program lies in a folder of its own, so no other finds the tuning files that it puts beside itself.

#include <cmath>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "develop_cpu/hq/lapnr/noisy_frame.h"
#include "platform/paths.h"
#include "scenes/scene_cases.h"

namespace pav::test {
namespace {

namespace fs = std::filesystem;

// Linear light. The tolerances on the mean are fractions of it: 0.03 of it is 0.0054.
constexpr double kGrey = 0.18;

// Its first section stands in for the absent ones. Nothing is cored, suppressed or median-filtered.
constexpr const char* kPassEverything = "[Y2BC] PP_POS_GRAD2=1; PP_NEG_GRAD2=1; PP_GRAD2=1;";

struct Moments {
    double mean = 0;
    double deviation = 0;
};

// Takes one channel of interleaved RGB and measures it in linear light, so that frames with
// different curves can be held to the same limits. The deviation is the root of the mean square
// less the squared mean: lights of 0.1 and 0.3 have the mean 0.2 and the mean square 0.05, which
// gives 0.1.
Moments MomentsOf(const FrameDescription& frame, const Samples& picture, size_t channel) {
    const auto pixels = static_cast<double>(picture.size()) / 3;
    double mean = 0;
    double meanSquare = 0;
    for (size_t i = channel; i < picture.size(); i += 3) {
        const double light = LogCodeToLinear(frame, picture[i]);
        mean += light / pixels;
        meanSquare += light * light / pixels;
    }
    return {mean, std::sqrt(meanSquare - mean * mean)};
}

// The scene ignores the position, so whatever varies within the mosaic's colors is the added
// noise, and the deviation of the picture measures it.
HostRequest FlatField(const FrameDescription& frame) {
    return NoisyRequest(frame, [](double, double) { return Rgb{kGrey, kGrey, kGrey}; });
}

class LapNR : public testing::Test {
protected:
    // Removed before as well as after each test, since a file left by an interrupted run would
    // tune the next one.
    void SetUp() override { fs::remove(tuningFile_); }
    void TearDown() override { fs::remove(tuningFile_); }

    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // next frame is developed. Binary mode keeps the bytes as written.
    void Tune(const std::string& text) const { std::ofstream(tuningFile_, std::ios::binary) << text; }
    Samples Develop(const HostRequest& request, uint32_t nrMode) {
        return DevelopWithMode(developer_, request, nrMode);
    }

    const fs::path tuningFile_ = PavGetModulePath("slider.ini");
    CpuDeveloper developer_{2};
};

// Each set filters more than the one before. The chain truncates several times, and a log code is 1 % of
// grey.
TEST_F(LapNR, LowersTheNoiseOfAFlatFieldAndKeepsItsMean) {
    for (const FrameVariant variant :
         {FrameVariant::kFirstPacket, FrameVariant::kRawCurve, FrameVariant::kLog}) {
        FrameDescription frame = DescribeFrame(variant);
        frame.imageWidth = frame.imageHeight = 128;
        const HostRequest request = FlatField(frame);
        // This picture passes through the filter with nothing cored, so it shares the truncations
        // of the filtered ones and is the closer standard for their mean.
        Tune(kPassEverything);
        const Samples passed = Develop(request, kPavNrMode_Set0);
        fs::remove(tuningFile_);
        const Samples off = Develop(request, kPavNrMode_Off);

        for (size_t channel = 0; channel < 3; ++channel) {
            const Moments unfiltered = MomentsOf(frame, passed, channel);
            // The first set must remove at least a tenth of the smaller deviation: with 0.020
            // passed and 0.019 off, it must stay below 0.0171. After that each set must beat the
            // one before.
            double noise = 0.9 * std::min(unfiltered.deviation, MomentsOf(frame, off, channel).deviation);
            for (const uint32_t nrMode : {kPavNrMode_Set0, kPavNrMode_Set1, kPavNrMode_Set2}) {
                SCOPED_TRACE(testing::Message()
                             << static_cast<int>(variant) << ", " << channel << ", " << nrMode);
                const Moments filtered = MomentsOf(frame, Develop(request, nrMode), channel);
                EXPECT_LT(filtered.deviation, noise);
                EXPECT_NEAR(filtered.mean, unfiltered.mean, 0.015 * kGrey);
                EXPECT_NEAR(filtered.mean, kGrey, 0.03 * kGrey);
                noise = filtered.deviation;
            }
        }
    }
}

// With the first set. The others core more levels, through which the rim of the plane reaches the picture.
TEST_F(LapNR, KeepsTheColorsAndPlacesOfEveryScene) {
    for (const SceneCase& scene : SceneCases(kPavDebayer_HighQuality)) {
        // Only uncompressed scenes at full size are taken.
        if (scene.inDataType == kPavDataType_PAVCompressed || scene.scaleX != 1 ||
            scene.downscale != kPavDownscaleNone)
            continue;
        SCOPED_TRACE(scene.name);
        ExpectSceneHolds(scene, [&](const HostRequest& request) {
            // The record gives the size of the picture, which the samples alone do not tell.
            const PavRect size = RecordWithMode(request, kPavNrMode_Off).block.validRect;
            const Samples picture = Develop(request, kPavNrMode_Set0);
            const auto* bytes = reinterpret_cast<const uint8_t*>(picture.data());
            // Two bytes for each 16-bit sample.
            return HostImage{kPavError_None, {bytes, bytes + 2 * picture.size()}, size.width, size.height};
        });
    }
}

TEST_F(LapNR, GivesTheSameBytesWithAnyWorkersAndAfterAnyFrame) {
    FrameDescription large{.imageWidth = 200, .imageHeight = 150};
    large.lens.chromatic.on = large.lens.distortion.on = true;
    // A single cell without margins, the least that the pyramid has to cope with.
    const FrameDescription small{
        .imageWidth = 2, .imageHeight = 2, .margins = {0, 0, 0, 0}, .cfa = FrameCfa::kBGGR};
    CpuDeveloper reused(5);
    // Going from large to small and back makes the reused developer shrink and grow its working
    // memory, so anything left from an earlier frame would show against the fresh developer.
    for (const FrameDescription& frame : {large, small, FrameDescription{}, large}) {
        HostRequest request = NoisyRequest(frame, TexturedScene());
        request.devParam.detailLevel = 5;
        CpuDeveloper fresh(1);
        EXPECT_TRUE(DevelopWithMode(reused, request, kPavNrMode_Set1) ==
                    DevelopWithMode(fresh, request, kPavNrMode_Set1))
            << frame.imageWidth;
    }
}

// The pyramid stands on the band and its margins, however far the steps after it read.
TEST_F(LapNR, IsTheSameWhateverStepsFollowIt) {
    FrameDescription frame{.imageWidth = 256, .imageHeight = 192};
    const Samples plain = Develop(NoisyRequest(frame, TexturedScene()), kPavNrMode_Set0);
    // Both lens steps are on, but at zero strength they must leave each sample as it was, so the
    // pictures can be compared exactly.
    frame.lens.chromatic = {.on = true, .strength = 0};
    frame.lens.distortion = {.on = true, .strength = 0};
    EXPECT_TRUE(Develop(NoisyRequest(frame, TexturedScene()), kPavNrMode_Set0) == plain);
}

TEST_F(LapNR, FollowsTheTuningFileFromFrameToFrame) {
    const HostRequest request = FlatField({});
    const Samples builtIn = Develop(request, kPavNrMode_Set0);
    Tune(kPassEverything);
    const Samples passed = Develop(request, kPavNrMode_Set0);
    EXPECT_FALSE(passed == builtIn);
    // With a file present the choice of set makes no difference: the file's values replace those
    // of either set.
    EXPECT_TRUE(Develop(request, kPavNrMode_Set2) == passed);

    // All zero: nothing is left but the coarsest level.
    Tune("");
    EXPECT_LT(MomentsOf({}, Develop(request, kPavNrMode_Set0), 1).deviation,
              MomentsOf({}, builtIn, 1).deviation / 2);

    // A directory in the file's place cannot be read as a file, and the built-in set must come
    // back. It is empty, so TearDown can remove it like a file.
    fs::remove(tuningFile_);
    fs::create_directory(tuningFile_);
    EXPECT_TRUE(Develop(request, kPavNrMode_Set0) == builtIn);
}

// The later steps index tables by what the noise reduction hands them.
TEST_F(LapNR, DevelopsWithTheWorstTuningFiles) {
    for (const FrameVariant variant : {FrameVariant::kFirstPacket, FrameVariant::kLog}) {
        HostRequest request = FlatField(DescribeFrame(variant));
        request.devParam.detailLevel = 10;
        for (const std::string value : {"0x7FFFFFFF", "-2147483648", "16383"}) {
            // The values also meet a sign in front: "-2147483648" becomes "--2147483648" for
            // PP_NEG_OFF2. The text ends in a section name, a comment and a quotation that are all
            // left open, with a byte outside ASCII between them.
            Tune("[Y2BC] PP_POS_OFF2=" + value + "; PP_NEG_OFF2=-" + value + "\nPP_OFF2=" + value +
                 "; X00_APLHA=" + value + "\n[C_X16_PP\xFF /* PP_GRAD2=\"");
            // The picture is not examined. DevelopWithMode throws on a returned error too, so this
            // covers both errors and exceptions.
            EXPECT_NO_THROW(Develop(request, kPavNrMode_Set0)) << value;
        }
    }
}

}  // namespace
}  // namespace pav::test
