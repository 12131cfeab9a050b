#include <cmath>

#include "develop_gpu/chains/chain_requests.h"
#include "develop_gpu/support/gpu_test.h"
#include "develop_gpu/support/noise_request.h"
#include "sample/chart.h"
#include "scenes/optics_scenes.h"

namespace pav::test {
namespace {

using GpuScenes = GpuTest;

TEST_P(GpuScenes, HoldThroughBothChains) {
    const HostProcess process = GpuProcess();
    for (const uint32_t chain : {kPavDebayer_Standard, kPavDebayer_HighQuality}) {
        for (const SceneCase& scene : SceneCases(chain)) {
            ExpectSceneHolds(scene, [&](const HostRequest& request) { return process.GetImage(request); });
        }
    }
}

TEST_P(GpuScenes, HaveTheirLensCorrectedAndTheirEdgesSharpened) {
    const HostProcess process = GpuProcess();
    const Developer develop = [&](const HostRequest& request) { return process.GetImage(request); };
    for (const uint32_t chain : {kPavDebayer_Standard, kPavDebayer_HighQuality}) {
        ExpectFallOffCorrected(chain, develop);
        ExpectDistortionCorrected(chain, develop);
    }
    ExpectFringesCorrected(develop);
    ExpectDetailSharpensEdgesOnly(develop);
}

TEST_P(GpuScenes, ComeOutOfTheStandardChainAsOnTheCpu) {
    const HostProcess gpu = GpuProcess();
    const HostProcess cpu;
    for (const SceneCase& scene : SceneCases(kPavDebayer_Standard)) {
        const HostRequest request = scene.Request(TexturedScene());
        EXPECT_TRUE(gpu.GetImage(request).bytes == cpu.GetImage(request).bytes) << scene.name;
    }
}

// Doubling the rows undershoots between two bright lines, and a luma below 0 must not wrap to white.
TEST_P(GpuScenes, GetNoSpecksInBlackAtHalfHeight) {
    FrameDescription frame = DescribeFrame(FrameVariant::kLog);
    frame.halfHeight = true;
    Mosaic lines(size_t{frame.MosaicWidth()} * frame.StoredHeight());
    for (size_t i = 0; i < lines.size(); ++i) lines[i] = i / frame.MosaicWidth() % 8 < 4 ? 1023 : 0;
    HostRequest request = MakeRequest(frame, lines);
    request.resParam.debayerSetting = kPavDebayer_HighQuality;
    const HostImage picture = GpuProcess().GetImage(request);
    ASSERT_EQ(picture.result, kPavError_None);
    EXPECT_TRUE(picture.bytes == HostProcess().GetImage(request).bytes);
}

// In steps of the chain's 14-bit linear values.
struct Distance {
    double mean = 0;
    double largest = 0;
};

Distance Between(const FrameDescription& frame, const HostImage& a, const HostImage& b) {
    Distance distance;
    const uint32_t count = a.width * a.height * 3;
    for (uint32_t i = 0; i < count; ++i) {
        const auto light = [&](const HostImage& image) {
            return LogCodeToLinear(frame, image.At(i / 3 % a.width, i / 3 / a.width, i % 3));
        };
        const double steps = std::abs(light(a) - light(b)) / LinearStep(frame);
        distance.mean += steps / count;
        distance.largest = std::max(distance.largest, steps);
    }
    return distance;
}

// What the high-quality chain does otherwise on a GPU, and how far that may take it from the CPU's picture.
struct Departure {
    const char* name;
    FrameVariant variant;
    void (*record)(FrameDescription&);
    void (*ask)(tagPavDevParamV10&);
    Distance allowed;
    /// Empty for a mosaic of noise.
    Scene scene = TexturedScene();
};

void AsItIs(FrameDescription&) {}
void AsShot(tagPavDevParamV10&) {}

void WithStrongLens(FrameDescription& frame) {
    frame.metadataMode = 0;
    frame.lens = StrongLens();
}

void HalfHeight(FrameDescription& frame) {
    frame.halfHeight = true;
}

void NarrowMarginsAndStrongLens(FrameDescription& frame) {
    WithStrongLens(frame);
    frame.margins = {0, 0, 0, 0};
}

void AtFullSize(FrameDescription& frame) {
    frame.imageWidth = 640;
    frame.imageHeight = 360;
}

void Sharp(tagPavDevParamV10& dev) {
    dev.detailLevel = 10;
}

void BrightAndSharp(tagPavDevParamV10& dev) {
    Sharp(dev);
    dev.ISOSetting = kPavISO_Given;
    dev.ISO = 6400;
    dev.exposureShift = 0.6F;
}

// Hard edges between all levels from black to white, in cells of five by three pixels.
Rgb Tiles(double x, double y) {
    const double level = std::fmod(std::abs(std::floor(x / 5) * 0.37 + std::floor(y / 3) * 0.61), 1.0);
    return {level * level, level * level * 0.8, level * 0.1};
}

// The sample chart, shrunk to a picture of 640 columns.
Rgb Chart(double x, double y) {
    constexpr double kScale = static_cast<double>(sample::kChartWidth) / 640;
    return sample::ChartAt(x * kScale, y * kScale);
}

TEST_P(GpuScenes, ComeOutOfTheHighQualityChainNearlyAsOnTheCpu) {
    using enum FrameVariant;
    const std::vector<Departure> departures = {
        {"darkening detail is rounded up, log", kLog, AsItIs, Sharp, {0.2, 2}, Tiles},
        {"darkening detail is rounded up, raw", kRawCurve, AsItIs, Sharp, {0.2, 2}, Tiles},
        {"detail is divided by the exposure after its sums", kRawCurve, AsItIs, BrightAndSharp, {0.5, 15}},
        // Where a frame with full metadata dithers its raw samples, the GPU takes its dither from another
        // place in the table than the CPU: the sample's input word and its place in the plane pick it. That
        // moves a sample by at most 3 steps, and with the CPU's index the bytes are equal. The demosaic's
        // direction weights and the chroma step's choices amplify those steps where they flip on a near-tie,
        // most on noise and least on smooth light. The chains are exact in every other way, so these bounds
        // are the distances measured, rounded up: a change in them is a change of the chains.
        {"another dither", kFirstPacket, AsItIs, AsShot, {2.7, 52}},
        {"another dither, with the second packet", kSecondPacket, AsItIs, AsShot, {2.7, 43}},
        {"another dither, through a strong lens", kFirstPacket, WithStrongLens, AsShot, {2.4, 40}},
        {"another dither, on noise at 640 x 360", kFirstPacket, AtFullSize, AsShot, {7.1, 4960}, nullptr},
        {"another dither, on the chart at 640 x 360", kFirstPacket, AtFullSize, AsShot, {1.9, 190}, Chart},
        {"mirrored rows shift in colour as on the CPU", kLog, NarrowMarginsAndStrongLens, AsShot, {0, 0}},
        {"half height follows no edges, and this scene has none", kRawCurve, HalfHeight, AsShot, {0, 0}},
    };
    const HostProcess gpu = GpuProcess();
    const HostProcess cpu;
    for (const Departure& departure : departures) {
        FrameDescription frame = DescribeFrame(departure.variant);
        departure.record(frame);
        HostRequest request =
            departure.scene ? MakeRequest(frame, RenderMosaic(frame, departure.scene)) : NoiseRequest(frame);
        request.resParam.debayerSetting = kPavDebayer_HighQuality;
        departure.ask(request.devParam);
        const HostImage expected = cpu.GetImage(request);
        const HostImage actual = gpu.GetImage(request);
        ASSERT_EQ(actual.result, kPavError_None) << departure.name;
        const Distance distance = Between(frame, actual, expected);
        EXPECT_LE(distance.mean, departure.allowed.mean) << departure.name;
        EXPECT_LE(distance.largest, departure.allowed.largest) << departure.name;
    }
}

PAV_INSTANTIATE_FOR_GPUS(GpuScenes);

}  // namespace
}  // namespace pav::test
