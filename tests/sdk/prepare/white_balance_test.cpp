/*
 * Checks the white balance gains that reach a frame's develop block. Most tests describe a frame,
 * wrap it in a request and prepare it; the locus and level functions are also called directly.
 * Gains stand in the order red, green, green, blue, with 1024 as unity. The request's setting
 * selects a temperature with tint, a preset, given gains or a patch measured in the image, and the
 * frame variant decides how a temperature turns into gains. The measuring tests render a scene of
 * known colour ratios, from which the expected gains follow.
 */
#include "sdk/prepare/white_balance.h"

#include "sdk/prepare/camera_model.h"
#include "sdk/prepare/prepared_frame.h"
#include "support/packet_writers.h"
#include "support/scene.h"

namespace pav::test {
namespace {

using enum FrameVariant;

// Red and blue at the warm point, 3200 K, then red and blue in daylight. Unity is 128 here and
// 1024 in the block, so an entry times 8 is a gain: 168 becomes 1344.
constexpr std::array<uint16_t, 4> kReference = {168, 303, 241, 202};

FrameDescription Calibrated(FrameVariant variant) {
    FrameDescription frame = DescribeFrame(variant);
    frame.referenceGains = kReference;
    return frame;
}

Gains GainsFor(const FrameDescription& frame, uint32_t setting, uint32_t kelvin, float tint = 0) {
    HostRequest request = FlatRequest(frame, kPavFormat_SingleFrame);
    request.devParam.WBSetting = setting;
    request.devParam.colorTemperature = kelvin;
    request.devParam.tint = tint;
    return BlockOf(request).wbGain;
}

Gains RedAndBlue(uint32_t red, uint32_t blue) {
    return {red, 1024, 1024, blue};
}

// The numbers of the next two tests come from a separate model of the formulas.
TEST(WhiteBalance, CurvesOfLogFrames) {
    const FrameDescription frame = Calibrated(kLog);
    EXPECT_EQ(GainsFor(frame, 2, 2000), RedAndBlue(1112, 3176));
    EXPECT_EQ(GainsFor(frame, 2, 3200), RedAndBlue(1424, 2160));
    EXPECT_EQ(GainsFor(frame, 2, 4000), RedAndBlue(1632, 1824));
    EXPECT_EQ(GainsFor(frame, 2, 5600), RedAndBlue(1856, 1592));
    EXPECT_EQ(GainsFor(frame, 2, 15000), RedAndBlue(2464, 1224));
    // On log frames a tint moves green too: 10 lowers it to 918 and raises red and blue, while
    // -3.5 raises it to 1050 and lowers both.
    EXPECT_EQ(GainsFor(frame, 2, 5600, 10), (Gains{2199, 918, 918, 2346}));
    EXPECT_EQ(GainsFor(frame, 2, 5600, -3.5F), (Gains{1771, 1050, 1050, 1407}));
    // The log presets are points of their own: daylight red is 1840, against 1856 at 5600 K.
    EXPECT_EQ(GainsFor(frame, kPavWB_Daylight, 0), RedAndBlue(1840, 1624));
    EXPECT_EQ(GainsFor(frame, kPavWB_Tungsten, 0), RedAndBlue(1408, 2216));
}

// Whatever path a gain takes, the block holds it within [0, 65535]; only the tint has a lower limit of its
// own.
TEST(WhiteBalance, EveryPathBoundsItsGainsAlike) {
    // Swapping the warm and daylight pairs drives red past the top of the range. Even a tint of
    // 0.05 brings in the tint's limit, where red stops at 16383.
    FrameDescription reversed = Calibrated(kLog);
    reversed.referenceGains = {kReference[2], kReference[3], kReference[0], kReference[1]};
    EXPECT_EQ(GainsFor(reversed, kPavWB_Daylight, 0), RedAndBlue(65535, 7656));
    EXPECT_EQ(GainsFor(reversed, kPavWB_Daylight, 0, 0.05F)[kR], 16383U);

    HostRequest request = FlatRequest(DescribeFrame(kRawCurve), kPavFormat_MovieFrame);
    request.devParam.WBSetting = kPavWB_Gains;
    // Must be capped, not cut to its low 16 bits, which would give 4464.
    request.devParam.wbGains[kR] = 70000;
    EXPECT_EQ(BlockOf(request).wbGain, RedAndBlue(65535, 1024));

    // A negative gain of the shot is none.
    const PavDevelopBlock negative =
        BlockOf(FlatRequest({.variant = kFirstPacket, .gainR = 0x8000}, kPavFormat_MovieFrame));
    // As a signed 16-bit value 0x8000 is -32768, which is held to 0; read as unsigned it would be
    // a gain of 32.
    EXPECT_EQ(negative.shotGain, RedAndBlue(0, 1024));
}

TEST(WhiteBalance, LocusOfRawCodes) {
    struct Case {
        uint32_t kelvin;
        float tint;
        Gains older, newer;
    };
    FrameDescription frame = Calibrated(kRawCurve);
    for (const Case& c : std::initializer_list<Case>{
             {2500, -6, RedAndBlue(1240, 2200), RedAndBlue(1328, 2152)},
             {3200, 3.5F, RedAndBlue(1528, 2480), RedAndBlue(1600, 2464)},
             {5600, 0, RedAndBlue(1856, 1616), RedAndBlue(1968, 1552)},
             {9000, -2.5F, RedAndBlue(1984, 1312), RedAndBlue(2112, 1256)},
             {12000, 10, RedAndBlue(2800, 1384), RedAndBlue(2984, 1288)},
         }) {
        // Only the model code changes between the two checks, so the columns differ by model
        // alone. Green stays at 1024 for every tint here, unlike on log frames.
        frame.modelCode = kModelAlder;
        EXPECT_EQ(GainsFor(frame, 2, c.kelvin, c.tint), c.older);
        frame.modelCode = kModelElm;
        EXPECT_EQ(GainsFor(frame, 2, c.kelvin, c.tint), c.newer);
    }
    // The 9000 must be ignored: for raw codes the presets are the locus at 5600 K and 3200 K.
    EXPECT_EQ(GainsFor(frame, kPavWB_Daylight, 9000), GainsFor(frame, 2, 5600));
    EXPECT_EQ(GainsFor(frame, kPavWB_Tungsten, 9000), GainsFor(frame, 2, 3200));
}

TEST(WhiteBalance, PacketsFollowTheTemperatureForEverySetting) {
    for (const FrameVariant variant : {kFirstPacket, kSecondPacket}) {
        FrameDescription frame = Calibrated(variant);
        frame.colorTemperature = 4000;
        const Gains tungsten = GainsFor(frame, 2, 3200);
        EXPECT_NEAR(tungsten[kR], kReference[0] * 8, 16);
        EXPECT_NEAR(tungsten[kB], kReference[1] * 8, 16);
        // With packets the preset follows the requested temperature, so daylight at 3200 K equals
        // tungsten.
        EXPECT_EQ(GainsFor(frame, kPavWB_Daylight, 3200), tungsten);
        // Asking for the shot's own 4000 K gives back its recorded gains, and a tint of 0.4 is too
        // small to alter them.
        EXPECT_EQ(GainsFor(frame, 2, 4000, 0.4F), RedAndBlue(frame.gainR, frame.gainB));
    }
}

// Among these sensors are some whose two warm points have the same red gain.
TEST(WhiteBalance, EverySoundSensorHasALocus) {
    // Tries 88 daylight points, 11 blues by 8 reds, against one warm point. Red at 3200 K must
    // stay within 24 of 168 * 8 = 1344, and the strict comparison of blue fails if the tint has no
    // effect.
    FrameDescription frame = DescribeFrame(kFirstPacket);
    for (uint16_t daylightB = 150; daylightB <= 250; daylightB += 10) {
        for (uint16_t daylightR = 210; daylightR <= 280; daylightR += 10) {
            SCOPED_TRACE(testing::Message() << daylightR << ", " << daylightB);
            frame.referenceGains = {168, 303, daylightR, daylightB};
            const Gains plain = GainsFor(frame, 2, 3200);
            EXPECT_NEAR(plain[kR], 168 * 8, 24);
            EXPECT_LT(GainsFor(frame, 2, 3200, -10)[kB], plain[kB]);
        }
    }
}

TEST(WhiteBalance, APacketWithoutShotGainsTakesAnyOtherBalance) {
    for (const FrameVariant variant : {kFirstPacket, kSecondPacket}) {
        FrameDescription frame = Calibrated(variant);
        // Zero in both means that the shot has no gains. The result must equal that of a frame
        // which has them, so at 3200 K they have no influence.
        frame.gainR = frame.gainB = 0;
        EXPECT_EQ(GainsFor(frame, 2, 3200), GainsFor(Calibrated(variant), 2, 3200));
    }
}

// Builds the locus without a frame's request. Raw codes need the four reference gains and a model;
// packets go from measured points through a calibration to an estimate of the shot's balance.
// Variants other than kRawCurve and kFirstPacket take the second packet's route, so kLog has no
// branch of its own.
Locus LocusOfVariant(FrameVariant variant) {
    if (variant == kRawCurve) return BuildLocus(ReferenceGainsOf(kReference), kModelElm);
    const WhiteBalancePoints measured = MeasuredPoints(Calibrated(variant));
    WhiteBalancePacket2 packet = {.measuredPoints = measured};
    const auto gains = ReferenceLocusGains();
    std::copy_n(gains.begin(), 9, packet.referenceGainsR.begin());
    std::copy_n(gains.begin() + 9, 9, packet.referenceGainsB.begin());
    const PacketCalibration calibration = variant == kFirstPacket
                                              ? CalibrationOf({.measuredPoints = measured}, kModelElm)
                                              : CalibrationOf(packet);
    return LocusFromPoints(EstimateShotWhiteBalance(calibration).value());
}

TEST(WhiteBalance, ATemperatureComesBackFromItsGains) {
    for (const FrameVariant variant : {kRawCurve, kFirstPacket, kSecondPacket}) {
        const Locus locus = LocusOfVariant(variant);
        for (uint32_t kelvin = 2000; kelvin <= 15000; kelvin += 100) {
            SCOPED_TRACE(testing::Message() << static_cast<int>(variant) << " at " << kelvin);
            const auto back =
                ComputeColorTemperatureFromGains(LocusGains(kelvin, 0, locus).value(), locus).value();
            // A tolerance of 2 in 1e6 / kelvin widens with the temperature: about 8 K at 2000 K,
            // but over 400 K at 15000 K.
            EXPECT_NEAR(1e6 / back.kelvin, 1e6 / kelvin, 2);
            EXPECT_EQ(back.tintSteps, 0);
        }
        for (const int tint : {-12, 7}) {
            EXPECT_EQ(
                ComputeColorTemperatureFromGains(LocusGains(4500, tint, locus).value(), locus)->tintSteps,
                tint);
        }
    }
}

TEST(WhiteBalance, RedRisesAndBlueFallsWithTheTemperature) {
    for (const FrameVariant variant : {kLog, kRawCurve, kFirstPacket, kSecondPacket}) {
        FrameDescription frame = Calibrated(variant);
        // At the shot's own temperature a packet gives the recorded gains, which need not lie on
        // the curve. Zero matches none of the temperatures requested below.
        frame.colorTemperature = 0;
        Gains warmer = GainsFor(frame, 2, 2000);
        for (uint32_t kelvin = 3000; kelvin <= 15000; kelvin += 1000) {
            const Gains gains = GainsFor(frame, 2, kelvin);
            EXPECT_GT(gains[kR], warmer[kR]) << static_cast<int>(variant) << " at " << kelvin;
            EXPECT_LT(gains[kB], warmer[kB]) << static_cast<int>(variant) << " at " << kelvin;
            warmer = gains;
        }
    }
}

TEST(WhiteBalance, GainsBringLevelsToGreen) {
    // A gain is 1024 * green / level: 1024 * 1000 / 500 = 2048 for red and 1024 * 1000 / 2000 =
    // 512 for blue.
    EXPECT_EQ(GainsFromLevels({500, 1000, 1000, 2000}), RedAndBlue(2048, 512));
    // A blue level of 1 would give 1024000 and is capped. A level of zero must still give a finite
    // gain, here close to unity.
    EXPECT_EQ(GainsFromLevels({0, 1000, 1000, 1}), RedAndBlue(1049, 65535));
}

// Grey, but for a corner that has half the red and twice the blue.
Rgb CornerScene(double x, double y) {
    return x > 34 && y > 18 ? Rgb{1, 2, 4} : Rgb{2, 2, 2};
}

HostRequest MeasuringRequest(const FrameDescription& frame, PavDataType type, int32_t x, int32_t y) {
    HostRequest request = MakeRequest(frame, RenderMosaic(frame, CornerScene), type);
    request.devParam.WBSetting = kPavWB_Measured;
    request.devParam.wbPointX = x;
    request.devParam.wbPointY = y;
    return request;
}

void ExpectGainsNear(const Gains& gains, const Gains& expected) {
    // Allows 2 percent, about 20 at 1024 and 10 at 512, as the levels are measured from rendered
    // samples.
    for (size_t c = 0; c < gains.size(); ++c) EXPECT_NEAR(gains[c], expected[c], expected[c] / 50.0) << c;
}

TEST(WhiteBalance, MeasuresAtThePointAtEveryDepthAndPattern) {
    for (const uint8_t bits : {10, 12, 14}) {
        for (const FrameCfa cfa : {FrameCfa::kRGGB, FrameCfa::kGRBG, FrameCfa::kGBRG, FrameCfa::kBGGR}) {
            const FrameDescription frame = {.periphWidth = 6,
                                            .periphHeight = 4,
                                            .cfa = cfa,
                                            .bitsPerSample = bits,
                                            .variant = kSecondPacket};
            const auto measured = [&](int32_t x, int32_t y) {
                return BlockOf(MeasuringRequest(frame, kPavDataType_PAVDecompressed, x, y)).wbGain;
            };
            // The extremes of int32_t must land on the grey side and in the corner, without
            // wrapping on the way into the image.
            ExpectGainsNear(measured(INT32_MIN, 5), RedAndBlue(1024, 1024));
            ExpectGainsNear(measured(INT32_MAX, 36), RedAndBlue(2048, 512));
        }
    }
}

TEST(WhiteBalance, MeasuresPackedLogCodesAndReportsTheGains) {
    FrameDescription frame = DescribeFrame(kLog);
    frame.skipColumns = 4;
    frame.gainR = 1536;
    ShotMemory memory;
    const PreparedFrame measured =
        Prepare(MeasuringRequest(frame, kPavDataType_TEV, 50, 36), {.memory = &memory});
    // The shot's gain multiplies the measured one: red is 2 * 1536 = 3072.
    ExpectGainsNear(measured.Block().wbGain, RedAndBlue(3072, 512));
    EXPECT_EQ(memory.measuredGains, measured.Block().wbGain);

    frame.metadataMode = kMetadataFull;
    EXPECT_EQ(BlockOf(MeasuringRequest(frame, kPavDataType_TEV, 50, 36)).wbGain, measured.Block().wbGain)
        << "lens data does not make log codes linear";

    // A point of -1, -1 is none, so the shot's gains stand. The memory still holds the first
    // call's gains, which must be cleared or they would pass for a measurement of this shot.
    const PreparedFrame pointless =
        Prepare(MeasuringRequest(frame, kPavDataType_TEV, -1, -1), {.memory = &memory});
    EXPECT_EQ(pointless.Block().wbGain, RedAndBlue(1536, 1024));
    EXPECT_EQ(memory.measuredGains, std::nullopt);
}

TEST(WhiteBalance, ThePatchNeedsRoomInTheFrame) {
    const auto measure = [](const FrameDescription& frame) {
        return Prepare(MeasuringRequest(frame, kPavDataType_PAVDecompressed, 0, 9999)).result;
    };
    // Row 9999 lies far below both images. A 4 by 4 image has room for the patch, while one of two
    // rows is refused.
    EXPECT_EQ(measure({.imageWidth = 4, .imageHeight = 4, .margins = {15, 15, 1, 1}}), kPavError_None);
    EXPECT_EQ(measure({.imageHeight = 2}), kPavError_InvalidParameter);
}

TEST(WhiteBalance, SecondLayoutFramesAlwaysGetBaseGains) {
    const FrameDescription frame = {
        .bitsPerSample = 14, .variant = kSecondPacket, .gainR = 3000, .gainB = 1000};
    HostRequest request = FlatRequest(frame, kPavFormat_MovieFrame);
    // The packet's fields run red, blue, green, offset; wbLevel reorders them to red, green,
    // green, blue.
    request.header = MovieHeaderWith(frame, MoviePack::kWhiteBalancePacket, kSecondPacketValues + 4,
                                     Little().U16(2048).U16(512).U16(1000).U16(2));
    const PavDevelopBlock asShot = BlockOf(request);
    EXPECT_EQ(asShot.wbLevel, (Gains{2048, 1000, 1000, 512}));
    EXPECT_EQ(asShot.wbPacketOffset, 2);
    // The shot's gain is divided by the level: 3000 * 1024 / 2048 = 1500 and 1000 * 1024 / 512 =
    // 2000. The base multiplies the level back in, which returns 3000 and 1000.
    EXPECT_EQ(asShot.wbGain, RedAndBlue(1500, 2000));
    EXPECT_EQ(asShot.wbGainBase, RedAndBlue(3000, 1000));

    request.devParam.WBSetting = kPavWB_Measured;
    EXPECT_EQ(BlockOf(request).wbGainBase, asShot.wbGainBase);
    request.devParam.WBSetting = kPavWB_Gains;
    EXPECT_EQ(BlockOf(request).wbGainBase, RedAndBlue(2048, 512));
}

TEST(WhiteBalance, AFileWithoutCalibrationIsLeftAsItIs) {
    FrameDescription frame = DescribeFrame(kLog);
    // A recorded gain other than unity, so the 1024 expected below cannot simply be this value
    // passed through.
    frame.gainR = 2000;
    HostRequest request = FlatRequest(frame, kPavFormat_SingleFrame);
    request.header[7907] = 0;
    request.devParam.WBSetting = kPavWB_Tungsten;
    const PavDevelopBlock block = BlockOf(request);
    EXPECT_EQ(block.shotGain, RedAndBlue(1024, 1024));
    EXPECT_EQ(block.wbGain, block.shotGain);
}

}  // namespace
}  // namespace pav::test
