/*
 * Checks lens corrections, sharpening and fine detail on scenes whose light is a known function of
 * image position. Each check renders a scene into a request, develops it through the caller's
 * Developer, turns the log codes back into light and compares that with the expected light.
 * ExpectCorrected does so with a correction on and then off, by a switch inside the scene that it
 * is given.
 */
#include "scenes/optics_scenes.h"

#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "core/lens_correction.h"

namespace pav::test {
namespace {

constexpr uint16_t kWidth = 256;
constexpr uint16_t kHeight = 192;
constexpr double kAxisX = kWidth / 2.0;
constexpr double kAxisY = kHeight / 2.0;

// Pixels so large that the small frame spans half of the lens's image circle.
constexpr uint16_t kPitchNm = 65000;
constexpr double kMmPerUnit = double{kImageHeightMm} / kImageHeightUnits;
// Relates the radii of the lens tables to pixels. The corner of the frame lies hypot(128, 96) =
// 160 pixels from the axis.
constexpr double kUnitsPerPixel = kPitchNm * 1e-6 / kMmPerUnit;

constexpr double kNeutralLensValue = 16384;

SceneCase WholeFrame(uint32_t debayerSetting, FrameVariant variant = FrameVariant::kSecondPacket) {
    SceneCase scene = {"", DescribeFrame(variant)};
    scene.frame.imageWidth = kWidth;
    scene.frame.imageHeight = kHeight;
    scene.frame.lens.pixelPitch = kPitchNm;
    scene.crop = {0, 0, kWidth, kHeight};
    scene.debayerSetting = debayerSetting;
    if (variant == FrameVariant::kLog) scene.format = kPavFormat_SingleFrame;
    return scene;
}

Rgb Grey(double light) {
    return {light, light, light};
}

double Radius(double x, double y) {
    return std::hypot(x - kAxisX, y - kAxisY);
}

// The light of a grid of soft lines, at a point `scale` times as far from the axis.
double Grid(double x, double y, double scale = 1) {
    // The light stays between 1 and 5, and a line repeats about every 31 pixels.
    return 3 + std::sin((x - kAxisX) * scale / 5) + std::sin((y - kAxisY) * scale / 5);
}

Rgb GreyGrid(double x, double y) {
    return Grey(Grid(x, y));
}

// The light that the picture shows, by image position.
Scene Developed(const SceneCase& scene, const HostRequest& request, const Developer& develop) {
    // The picture is developed once, here, and kept in the returned function with a copy of the
    // scene. Positions must lie inside the crop.
    return [scene, image = develop(request)](double x, double y) {
        Rgb light{};
        // A failed development reads as black, so the comparison fails instead of reaching for
        // pixels that are not there.
        if (image.result != kPavError_None) return light;
        for (uint32_t channel = 0; channel < 3; ++channel) {
            light[channel] =
                LogCodeToLinear(scene.frame, image.At(x - scene.crop.x, y - scene.crop.y, channel));
        }
        return light;
    };
}

struct Error {
    double largest = 0;
    double meanSquare = 0;
};

Error Compare(const Scene& actual, const Scene& expected, const PavRect& crop) {
    Error error;
    for (uint32_t y = crop.y; y < crop.y + crop.height; ++y) {
        for (uint32_t x = crop.x; x < crop.x + crop.width; ++x) {
            const Rgb is = actual(x, y);
            const Rgb should = expected(x, y);
            for (size_t channel = 0; channel < 3; ++channel) {
                error.largest = std::max(error.largest, std::abs(is[channel] - should[channel]));
                error.meanSquare +=
                    std::pow(is[channel] - should[channel], 2) / (3.0 * crop.width * crop.height);
            }
        }
    }
    return error;
}

// `on` is the switch in `scene` of the correction that turns `throughLens` into `ideal`.
void ExpectCorrected(SceneCase& scene, bool& on, const Scene& throughLens, const Scene& ideal,
                     double tolerance, const Developer& develop) {
    const auto largestError = [&](bool corrected) {
        // `on` must refer into `scene`, since Request reads the switch from there.
        on = corrected;
        return Compare(Developed(scene, scene.Request(throughLens), develop), ideal, scene.crop).largest;
    };
    EXPECT_LT(largestError(true), tolerance) << LastErrorText();
    // With a tolerance of 0.03 the uncorrected picture must be off by more than 0.15, or the scene
    // would prove nothing.
    EXPECT_GT(largestError(false), 5 * tolerance);
}

// Rings that grow finer up to a third of a cycle per pixel and slanted bars with hard edges, in slowly
// changing colours.
Rgb FineDetail(double x, double y) {
    // The phase grows by 2r / 150 per pixel, at the corner 2.13 radians or 0.34 of a cycle.
    const double rings = std::cos(std::pow(Radius(x, y), 2) / 150);
    const double bars = std::tanh(6 * std::sin(0.31 * x + 0.12 * y) * std::sin(0.27 * y - 0.07 * x));
    const double texture = 1 + 0.5 * (x < kAxisX ? rings : bars);
    return {(3 + std::sin(x / 23)) * texture, (3 + std::cos(y / 17)) * texture,
            (3 + std::sin((x + y) / 31)) * texture};
}

double PsnrOfFineDetail(const Scene& picture) {
    // The brightest light that FineDetail can give: a colour of 4 times a texture of 1.5. A mean
    // square error of 0.036 is then 30 dB.
    constexpr double kPeak = 6;
    return 10 * std::log10(kPeak * kPeak / Compare(picture, FineDetail, {0, 0, kWidth, kHeight}).meanSquare);
}

void ExpectSteeperEdge(const SceneCase& scene, const Developer& develop) {
    constexpr double kEdge = 100.5;
    HostRequest request =
        scene.Request([](double x, double) { return Grey(3 + 2 * std::tanh((x - kEdge) / 1.5)); });
    const Scene plain = Developed(scene, request, develop);
    const auto rise = [](const Scene& picture) { return picture(102, 50)[1] - picture(99, 50)[1]; };
    double riseSoFar = rise(plain);
    for (const uint32_t level : {3, 10}) {
        request.devParam.detailLevel = level;
        const Scene sharpened = Developed(scene, request, develop);
        // Level 3 has to beat the first picture's edge by 1 %, and level 10 has to beat level 3 by
        // as much.
        EXPECT_GT(rise(sharpened), 1.01 * riseSoFar) << level;
        riseSoFar = rise(sharpened);
        for (const PavRect& flat : {PavRect{0, 0, 88, kHeight}, PavRect{112, 0, kWidth - 112, kHeight}}) {
            // These columns are at least 11.5 pixels from the edge, where the light is level to a
            // millionth, so exact equality can be asked.
            EXPECT_EQ(Compare(sharpened, plain, flat).largest, 0) << level;
        }
    }
}

}  // namespace

void ExpectFallOffCorrected(uint32_t debayerSetting, const Developer& develop) {
    SceneCase scene = WholeFrame(debayerSetting);
    scene.frame.lens.peripheral.shadingExponent = 3;
    const Scene darkened = [](double x, double y) {
        // At the corner this is 3 / 1.39 = 2.16, so the uncorrected error there is about 0.84.
        return Grey(3 / (1 + std::pow(Radius(x, y), 2) / 128 / 512));
    };
    const Scene flat = [](double, double) { return Grey(3); };
    ExpectCorrected(scene, scene.frame.lens.peripheral.on, darkened, flat, 0.03, develop);
}

void ExpectDistortionCorrected(uint32_t debayerSetting, const Developer& develop) {
    // The lens pulls a point in by 5 % at the corner and by 1.25 % at half that radius.
    const auto displacement = [](double radius) { return -0.05 * std::pow(radius / 160, 2); };
    SceneCase scene = WholeFrame(debayerSetting);
    LensDescription::Distortion& lens = scene.frame.lens.distortion;
    lens.radii = lens.values = {};
    for (uint16_t radius = 0; radius <= 2400; radius += 150) {
        lens.radii.push_back(radius);
        // A displacement of -0.05 is stored as 16384 * (1 - 0.0625) = 15360.
        lens.values.push_back(
            std::lround(kNeutralLensValue * (1 + displacement(radius / kUnitsPerPixel) / 0.8)));
    }
    const Scene bent = [&](double x, double y) {
        double scale = 1;
        // Solves for the ideal radius that the lens moved to this one. At radius 152 the scale
        // settles at 1.0526, as the ideal point at 160 is drawn in to 160 * 0.95 = 152.
        for (int round = 0; round < 8; ++round) scale = 1 / (1 + displacement(scale * Radius(x, y)));
        return Grey(Grid(x, y, scale));
    };
    ExpectCorrected(scene, lens.on, bent, GreyGrid, 0.1, develop);
    // The centre of this crop is off the axis, so a correction centred on the crop would fail.
    scene.crop = {51, 13, 200, 150};
    ExpectCorrected(scene, lens.on, bent, GreyGrid, 0.1, develop);
}

void ExpectFringesCorrected(const Developer& develop) {
    constexpr double kSpread = 0.015;
    constexpr double kMmPerValue = 0.2 / 16384;
    SceneCase scene = WholeFrame(kPavDebayer_HighQuality);
    LensDescription::Chromatic& lens = scene.frame.lens.chromatic;
    lens.radii = {400, 800, 1200, 1600, 2000, 2400};
    for (size_t k = 0; k < lens.radii.size(); ++k) {
        // Red is magnified by 1.5 % and blue shrunk by as much, which is 2.4 pixels at the corner.
        const double shift = kSpread * lens.radii[k] * kMmPerUnit / kMmPerValue;
        lens.red[k] = std::lround(kNeutralLensValue + shift);
        lens.blue[k] = std::lround(kNeutralLensValue - shift);
    }
    const Scene fringed = [](double x, double y) {
        return Rgb{Grid(x, y, 1 / (1 + kSpread)), Grid(x, y), Grid(x, y, 1 / (1 - kSpread))};
    };
    ExpectCorrected(scene, lens.on, fringed, GreyGrid, 0.1, develop);
    // Repeats the check with an odd crop origin and a mosaic that begins with green.
    scene.frame.cfa = FrameCfa::kGBRG;
    scene.crop = {51, 13, 204, 178};
    ExpectCorrected(scene, lens.on, fringed, GreyGrid, 0.1, develop);
}

void ExpectDetailSharpensEdgesOnly(const Developer& develop) {
    ExpectSteeperEdge(WholeFrame(kPavDebayer_HighQuality), develop);
    for (const FrameGamma gamma : {FrameGamma::kOrsanLog, FrameGamma::kOrsanLog2}) {
        SceneCase scene = WholeFrame(kPavDebayer_HighQuality, FrameVariant::kLog);
        scene.frame.gamma = gamma;
        ExpectSteeperEdge(scene, develop);
    }
}

double FineDetailPsnr(uint32_t debayerSetting, const Developer& develop) {
    const SceneCase scene = WholeFrame(debayerSetting);
    return PsnrOfFineDetail(Developed(scene, scene.Request(FineDetail), develop));
}

double BilinearFineDetailPsnr() {
    return PsnrOfFineDetail([](double x, double y) {
        Rgb sum{};
        Rgb weights{};
        for (const int j : {-1, 0, 1}) {
            for (const int i : {-1, 0, 1}) {
                // Even row and column give red (0), both odd give blue (2), the rest green (1).
                // The `& 1` holds for the -1 beside the frame's edge too.
                const size_t channel = ((static_cast<int>(x) + i) & 1) + ((static_cast<int>(y) + j) & 1);
                // A site's own colour is not mixed with its diagonal neighbours.
                const double weight = i == 0 && j == 0 ? 1e9 : 1;
                sum[channel] += weight * FineDetail(x + i, y + j)[channel];
                weights[channel] += weight;
            }
        }
        return Rgb{sum[0] / weights[0], sum[1] / weights[1], sum[2] / weights[2]};
    });
}

}  // namespace pav::test
