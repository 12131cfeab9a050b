/*
 * Makes the list of frames, crops, formats and reductions to be developed, and checks each with
 * two scenes of known light. SceneCase::Request renders a scene into the mosaic that a host would
 * hand over and copies the case's settings into the request. ExpectSceneHolds develops flat
 * patches to check the colours and a bright spot to check its position. Both map output pixels
 * back to image positions through the crop and scales of the case, which must therefore agree with
 * the downscale or decode level it asks for.
 */
#include "scenes/scene_cases.h"

#include <cmath>

#include <gtest/gtest.h>

namespace pav::test {
namespace {

constexpr uint16_t kWidth = 256;
constexpr uint16_t kHeight = 192;
constexpr size_t kPixelBytes = 6;

// Also resets the crop to the whole image, so a case's own crop has to be set afterwards.
void SetImageSize(SceneCase& scene, uint16_t width, uint16_t height) {
    scene.frame.imageWidth = width;
    scene.frame.imageHeight = height;
    scene.crop = {0, 0, width, height};
}

/// Variant 258 with a colour cast, so that a sample taken for the wrong colour cannot pass.
SceneCase BaseCase(const std::string& name, FrameVariant variant = FrameVariant::kSecondPacket) {
    SceneCase scene = {name, DescribeFrame(variant)};
    SetImageSize(scene, kWidth, kHeight);
    scene.frame.gainR = 1800;
    scene.frame.gainB = 1400;
    if (variant == FrameVariant::kLog) scene.format = kPavFormat_SingleFrame;
    return scene;
}

class CaseList {
public:
    // The reference points into the vector and the next Add may move it, so finish one case before
    // adding another.
    SceneCase& Add(const std::string& name, FrameVariant variant = FrameVariant::kSecondPacket) {
        return cases.emplace_back(BaseCase(name, variant));
    }

    SceneCase& AddScaled(const std::string& name, uint32_t downscale, double scale) {
        SceneCase& scene = Add(name);
        // Only `downscale` goes to the library. The scales are what the checks expect of it, in
        // image pixels per output pixel.
        scene.downscale = downscale;
        scene.scaleX = scene.scaleY = scale;
        return scene;
    }

    /// On a frame of twice the usual size, so that some of each patch lies beyond the filters' reach.
    SceneCase& AddEighth(const std::string& name, uint32_t downscale) {
        SceneCase& scene = AddScaled(name, downscale, 8);
        SetImageSize(scene, 2 * kWidth, 2 * kHeight);
        return scene;
    }

    SceneCase& AddIn360x270(const std::string& name, uint16_t width, uint16_t height, double scale) {
        SceneCase& scene = AddScaled(name, kPavDownscale360x270, scale);
        SetImageSize(scene, width, height);
        // The picture is centred in 360 x 270. For 480 x 192 at 4/3 it is 360 x 144, with bars of
        // 0 and (270 - 144) / 2 = 63. Rounding takes up the error of dividing by 4/3.
        scene.barWidth = (360 - std::lround(width / scale)) / 2;
        scene.barHeight = (270 - std::lround(height / scale)) / 2;
        return scene;
    }

    std::vector<SceneCase> cases;
};

void AddGeometries(CaseList& list) {
    for (uint8_t pattern = 0; pattern < 4; ++pattern) {
        for (const uint8_t margin : {0, 4, 8, 12}) {
            SceneCase& scene = list.Add("Cfa" + std::to_string(pattern) + "Margin" + std::to_string(margin));
            scene.frame.cfa = static_cast<FrameCfa>(pattern);
            scene.frame.margins = {margin, margin, margin, margin};
        }
        // Between them the four cases have each parity of the crop's origin and of the strips.
        const uint32_t oddX = pattern % 2;
        const uint32_t oddY = pattern / 2;
        SceneCase& cropped = list.Add("CropParity" + std::to_string(pattern));
        cropped.frame.cfa = static_cast<FrameCfa>((pattern + 1) % 4);
        // The furthest origin is 11, 7 and the size 244 x 184, so the crop ends at 255, 191,
        // inside the 256 x 192 image.
        cropped.crop = {10 + oddX, 6 + oddY, kWidth - 12, kHeight - 8};

        SceneCase& strips = list.Add("StripParity" + std::to_string(pattern));
        strips.frame.cfa = static_cast<FrameCfa>((pattern + 2) % 4);
        strips.frame.periphWidth = 6 + oddX;
        strips.frame.periphHeight = 4 + oddY;

        SceneCase& half = list.Add("HalfHeightCropRow" + std::to_string(pattern));
        half.frame.halfHeight = true;
        half.frame.cfa = static_cast<FrameCfa>(pattern);
        half.crop = {0, 2U * pattern, kWidth, kHeight - 8};
    }
    SceneCase& bare = list.Add("HalfHeightMargin0");
    bare.frame.halfHeight = true;
    bare.frame.margins = {0, 0, 0, 0};
}

void AddRecordings(CaseList& list) {
    list.Add("FirstPacket", FrameVariant::kFirstPacket);
    list.Add("FirstPacketFile", FrameVariant::kFirstPacket).format = kPavFormat_SingleFrame;
    list.Add("Depth10").frame.bitsPerSample = 10;
    list.Add("Depth14").frame.bitsPerSample = 14;
    list.Add("PartialMetadata12", FrameVariant::kRawCurve).frame.bitsPerSample = 12;
    list.Add("PartialMetadata10", FrameVariant::kRawCurve).frame.bitsPerSample = 10;
    list.Add("PartialMetadataHalfHeight", FrameVariant::kRawCurve).frame.halfHeight = true;
    for (const FrameGamma gamma : {FrameGamma::kOrsanLog, FrameGamma::kOrsanLog2}) {
        for (const uint8_t metadataMode : {0, 3}) {
            const std::string name = gamma == FrameGamma::kOrsanLog ? "LogMode" : "Log2Mode";
            SceneCase& scene = list.Add(name + std::to_string(metadataMode), FrameVariant::kLog);
            scene.frame.gamma = gamma;
            scene.frame.metadataMode = metadataMode;
        }
    }
    list.Add("Compressed").inDataType = kPavDataType_PAVCompressed;
    list.Add("Packed12").inDataType = kPavDataType_TEV;
    SceneCase& packed = list.Add("Packed10WithSkip", FrameVariant::kLog);
    packed.inDataType = kPavDataType_TEV;
    packed.frame.skipColumns = 4;
}

void AddScales(CaseList& list) {
    list.AddScaled("Half", kPavDownscaleHalf, 2);
    list.AddScaled("Quarter", kPavDownscaleQuarter, 4);
    for (const uint8_t margin : {4, 8, 12}) {
        SceneCase& scene =
            list.AddScaled("HalfHeightHalfMargin" + std::to_string(margin), kPavDownscaleHalf, 2);
        scene.frame.halfHeight = true;
        scene.frame.margins = {margin, margin, margin, margin};
    }
    list.AddScaled("HalfHeightQuarter", kPavDownscaleQuarter, 4).frame.halfHeight = true;
    list.AddEighth("Eighth", kPavDownscaleEighth);

    list.AddIn360x270("BarsAllRound", kWidth, kHeight, 1);
    list.AddIn360x270("BarsAllRoundHalfHeight", kWidth, kHeight, 1).frame.halfHeight = true;
    list.AddIn360x270("BarsAboveAndBelow", 480, kHeight, 4.0 / 3);
    list.AddIn360x270("BarsAtTheSides", 240, 324, 1.2);

    SceneCase& squeezed = list.Add("Desqueezed");
    squeezed.lensSqueeze = kPavLensSqueeze_200;
    // The crop counts desqueezed columns, 512 for the 256 of the image. With a scale of 0.5,
    // output column 511 maps back to 255.25.
    squeezed.crop.width = 2 * kWidth;
    squeezed.scaleX = 0.5;
}

void AddStandardChainScales(CaseList& list) {
    for (const uint8_t margin : {0, 4, 8, 12}) {
        for (const uint32_t factor : {2, 4}) {
            const std::string suffix = std::to_string(factor) + "Margin" + std::to_string(margin);
            SceneCase& bayer = list.AddScaled(
                "Bayer" + suffix, factor == 2 ? kPavDownscaleBayer2 : kPavDownscaleBayer4, factor);
            bayer.frame.margins = {margin, margin, margin, margin};
            // Margins 0, 4, 8 and 12 go with patterns 0 to 3, so each reduction meets all four.
            bayer.frame.cfa = static_cast<FrameCfa>(margin / 4);

            SceneCase& decoded = list.AddScaled("DecodeLevel" + suffix, kPavDownscaleNone, factor);
            decoded.frame.margins = {margin, margin, margin, margin};
            decoded.frame.periphWidth = decoded.frame.periphHeight = 2 * margin;
            decoded.inDataType = kPavDataType_PAVCompressed;
            decoded.decodeLevel = factor;
        }
    }
    // At an eighth, margins of 16 and strips of 32 come to whole samples, 2 and 4.
    for (const uint8_t margin : {0, 16}) {
        SceneCase& eighth = list.AddEighth("DecodeLevel8Margin" + std::to_string(margin), kPavDownscaleNone);
        eighth.frame.margins = {margin, margin, margin, margin};
        eighth.frame.periphWidth = eighth.frame.periphHeight = 2 * margin;
        eighth.decodeLevel = kPavDecodeLevel_Eighth;
    }
    // The decoder rounds each plane up to whole cells of its level. Here the stored frame has every even
    // width and height modulo 8, the image every width and height, and the crop stays where it was.
    for (uint16_t extra = 0; extra < 8; ++extra) {
        for (const uint32_t factor : {2, 4}) {
            SceneCase& scene =
                list.AddScaled("DecodeLevel" + std::to_string(factor) + "Size" +
                                   std::to_string(kWidth + extra) + "x" + std::to_string(kHeight + extra),
                               kPavDownscaleNone, factor);
            scene.frame.imageWidth = kWidth + extra;
            scene.frame.imageHeight = kHeight + extra;
            // An odd image size gets one more margin sample, so that the stored total keeps its
            // parity: 259 columns and one more at the right make 4 more than the 256 had.
            scene.frame.margins.right += extra % 2;
            scene.frame.margins.bottom += extra % 2;
            scene.inDataType = kPavDataType_PAVCompressed;
            scene.decodeLevel = factor;
        }
    }
    list.AddScaled("HalfHeightBayer2", kPavDownscaleBayer2, 2).frame.halfHeight = true;
    list.AddScaled("HalfHeightBayer4", kPavDownscaleBayer4, 4).frame.halfHeight = true;

    // The crop starts at an odd reduced sample, behind odd strips.
    SceneCase& shifted = list.AddScaled("Bayer2OddOrigin", kPavDownscaleBayer2, 2);
    shifted.frame.periphWidth = shifted.frame.periphHeight = 3;
    // At half size this origin is column 3 and row 1.
    shifted.crop = {6, 2, kWidth - 8, kHeight - 8};
}

/// What a host's own decoder delivers at a reduced level. All the frame's sizes are multiples of `factor`.
Mosaic RenderReduced(FrameDescription frame, const Scene& scene, uint32_t factor) {
    FrameMargins& margins = frame.margins;
    // `frame` is the function's own copy, so its sizes are divided in place. A size that is no
    // multiple of `factor` would lose its remainder.
    for (uint8_t* size : {&margins.left, &margins.top, &margins.right, &margins.bottom, &frame.periphWidth,
                          &frame.periphHeight}) {
        *size /= factor;
    }
    frame.imageWidth /= factor;
    frame.imageHeight /= factor;
    // Maps the centre of a reduced sample to the centre of the image pixels it covers: at factor
    // 4, sample 0 covers pixels 0 to 3 and shows position 1.5. Factor 1 changes nothing.
    return RenderMosaic(
        frame, [&](double x, double y) { return scene((x + 0.5) * factor - 0.5, (y + 0.5) * factor - 0.5); });
}

/// The image position that the centre of an output pixel shows.
double ImageX(const SceneCase& scene, double x) {
    // At scale 2, output pixel 0 shows half a pixel past the crop's origin, midway between the two
    // image pixels it covers.
    return scene.crop.x + (x + 0.5) * scene.scaleX - 0.5;
}

double ImageY(const SceneCase& scene, double y) {
    return scene.crop.y + (y + 0.5) * scene.scaleY - 0.5;
}

/// How far from an edge, in image pixels, the filters can be felt.
double Reach(const SceneCase& scene) {
    // This gives 9 for a frame at full size, 18 at half, and 36 for a half-height frame at half.
    // At a vertical scale of 4 or more, half height adds nothing.
    return 9 * std::max(scene.scaleX, 1.0) * (scene.frame.halfHeight && scene.scaleY < 4 ? 2 : 1);
}

/// The picture between the bars, which must be black.
HostImage WithoutBars(const SceneCase& scene, const HostImage& output) {
    constexpr uint8_t kBlackByte = 0x10;
    HostImage picture = {.width = output.width - 2 * scene.barWidth,
                         .height = output.height - 2 * scene.barHeight};
    size_t litBytes = 0;
    for (size_t i = 0; i < output.bytes.size(); ++i) {
        // With a bar of 80 in a width of 360, columns 80 to 279 are kept: 79 wraps to a huge
        // value, and 280 gives 200, the picture's width.
        const size_t pixel = i / kPixelBytes;
        // Before the picture, the differences wrap round.
        if (pixel % output.width - scene.barWidth < picture.width &&
            pixel / output.width - scene.barHeight < picture.height) {
            picture.bytes.push_back(output.bytes[i]);
        } else if (output.bytes[i] != kBlackByte) {
            ++litBytes;
        }
    }
    EXPECT_EQ(litBytes, 0U);
    return picture;
}

HostImage DevelopChecked(const SceneCase& scene, const Scene& light, const Developer& develop) {
    HostImage image = develop(scene.Request(light));
    EXPECT_EQ(image.result, kPavError_None) << LastErrorText();
    // Callers test `result` again and stop there, so a failed development is not also reported for
    // its pixels.
    if (image.result != kPavError_None) return image;
    // A scale below 1 does not lengthen the width, as a desqueezed crop is already given in output
    // columns: 512 stays 512.
    EXPECT_DOUBLE_EQ(image.width, scene.crop.width / std::max(scene.scaleX, 1.0) + 2 * scene.barWidth);
    EXPECT_DOUBLE_EQ(image.height, scene.crop.height / scene.scaleY + 2 * scene.barHeight);
    EXPECT_EQ(image.bytes.size(), kPixelBytes * image.width * image.height);
    return scene.barWidth + scene.barHeight == 0 ? image : WithoutBars(scene, image);
}

void ExpectPatchColors(const SceneCase& scene, const Developer& develop) {
    const Scene patches = PatchScene(scene.frame);
    const HostImage image = DevelopChecked(scene, patches, develop);
    if (image.result != kPavError_None) return;

    // A 10-bit code is worth up to 1 % of a patch, before the matrix adds to it.
    const double tolerance = scene.frame.bitsPerSample == 10 ? 0.02 : 0.012;
    for (uint32_t y = 0; y < image.height; ++y) {
        for (uint32_t x = 0; x < image.width; ++x) {
            const double imageX = ImageX(scene, x);
            const double imageY = ImageY(scene, y);
            // Patches meet at the two middle lines, and a pixel within reach of either may be a
            // blend that has no single expected colour.
            const double fromEdge = std::min(std::abs(imageX - scene.frame.imageWidth / 2.0),
                                             std::abs(imageY - scene.frame.imageHeight / 2.0));
            if (fromEdge < Reach(scene)) continue;
            for (uint32_t channel = 0; channel < 3; ++channel) {
                // The tolerance is relative: 0.012 allows 0.06 on a patch of 5. ASSERT ends this
                // function at the first wrong pixel, and the marker is still checked.
                const double expected = patches(imageX, imageY)[channel];
                ASSERT_NEAR(LogCodeToLinear(scene.frame, image.At(x, y, channel)), expected,
                            tolerance * expected)
                    << "channel " << channel << " at " << x << ", " << y;
            }
        }
    }
}

void ExpectMarkerInPlace(const SceneCase& scene, const Developer& develop) {
    constexpr double kMarkerX = 101;
    constexpr double kMarkerY = 118;
    constexpr double kBackground = 1;
    constexpr double kThreshold = 1.2;
    // Wide enough to cover several pixels of the output.
    const double spread = 200 * std::pow(std::max(scene.scaleX / 4, 1.0), 2);
    // A round spot of light 4 on a ground of 1. It sinks to the threshold about 23 pixels from its
    // centre, 46 at scale 8, and must lie wholly inside the crop for its centroid to be its
    // centre.
    const Scene marker = [spread](double x, double y) {
        const double light =
            kBackground + 3 * std::exp(-(std::pow(x - kMarkerX, 2) + std::pow(y - kMarkerY, 2)) / spread);
        return Rgb{light, light, light};
    };
    const HostImage image = DevelopChecked(scene, marker, develop);
    if (image.result != kPavError_None) return;

    double weight = 0;
    double sumX = 0;
    double sumY = 0;
    for (uint32_t y = 0; y < image.height; ++y) {
        for (uint32_t x = 0; x < image.width; ++x) {
            // Taking off the threshold keeps the wide background, and small errors in it, from
            // pulling the centroid towards the middle of the picture.
            const double excess = std::max(LogCodeToLinear(scene.frame, image.At(x, y, 1)) - kThreshold, 0.0);
            weight += excess;
            sumX += excess * ImageX(scene, x);
            sumY += excess * ImageY(scene, y);
        }
    }
    // A half-height frame is halved by dropping columns, and resized as if its rows lay between the image's.
    // Either leaves it half an image pixel off centre.
    const double tolerance = scene.frame.halfHeight && scene.downscale != kPavDownscaleNone ? 0.75 : 0.3;
    // Were no pixel above the threshold, 0 / 0 would give NaN, which EXPECT_NEAR fails.
    EXPECT_NEAR(sumX / weight, kMarkerX, tolerance);
    // Doubled rows keep each reduced row as the upper of two, though it lies midway between them.
    const bool quarteredAndDoubled = scene.frame.halfHeight && scene.downscale == kPavDownscaleBayer4;
    EXPECT_NEAR(sumY / weight, kMarkerY - (quarteredAndDoubled ? 1.5 : 0), tolerance);
}

}  // namespace

HostRequest SceneCase::Request(const Scene& scene) const {
    // The library reduces only what it decompresses itself.
    const uint32_t reduction = inDataType == kPavDataType_PAVCompressed ? 1 : decodeLevel;
    // The request describes the full-size frame even when the mosaic handed over is already
    // reduced.
    HostRequest request = MakeRequest(frame, RenderReduced(frame, scene, reduction), inDataType, format);
    request.resParam.crop = crop;
    request.resParam.debayerSetting = debayerSetting;
    request.resParam.downscale = downscale;
    request.resParam.decodeLevel = decodeLevel;
    request.resParam.lensSqueeze = lensSqueeze;
    return request;
}

std::vector<SceneCase> SceneCases(uint32_t debayerSetting) {
    CaseList list;
    AddGeometries(list);
    AddRecordings(list);
    AddScales(list);
    if (debayerSetting == kPavDebayer_Standard) AddStandardChainScales(list);
    // Set last, over the whole list, so the functions that add cases need not know the chain.
    for (SceneCase& scene : list.cases) scene.debayerSetting = debayerSetting;
    return list.cases;
}

Scene PatchScene(const FrameDescription& frame) {
    // Takes the middles by value, so the scene may outlive `frame`.
    return [middleX = frame.imageWidth / 2.0, middleY = frame.imageHeight / 2.0](double x, double y) {
        constexpr Rgb kPatches[] = {{5, 2.5, 2}, {2, 4.5, 2.5}, {2.5, 2, 5}, {3.5, 3.5, 3.5}};
        // Index 0 is top left, 1 top right, 2 bottom left and 3 bottom right. The first three are
        // strongest in red, green and blue in turn, and the last is grey.
        return kPatches[(y < middleY ? 0 : 2) + (x < middleX ? 0 : 1)];
    };
}

Scene TexturedScene() {
    return [](double x, double y) {
        // The texture runs from 0.75 to 1.25 and the colours from 1.5 to 4.5, so the light stays
        // between 1.1 and 5.7. The y * y term slants the stripes more from row to row.
        const double texture = 1 + 0.25 * std::sin(0.9 * x + 0.002 * y * y) * std::cos(0.7 * y);
        return Rgb{(3 + 1.5 * std::sin(x / 23)) * texture, (3 + 1.5 * std::cos(y / 17)) * texture,
                   (3 + 1.5 * std::sin((x + y) / 31)) * texture};
    };
}

void ExpectSceneHolds(const SceneCase& scene, const Developer& develop) {
    SCOPED_TRACE(scene.name);
    ExpectPatchColors(scene, develop);
    ExpectMarkerInPlace(scene, develop);
}

}  // namespace pav::test
