/*
 * Damages the headers of good frames at random and checks that the SDK either refuses them or
 * prepares blocks whose values stay within their limits. Each round copies the sound request,
 * spoils a few header bytes, varies the settings, queries image items and prepares the frame.
 * Accepted frames go through the colour and geometry checks, and one in eight is also developed.
 * The random generator starts from its default seed, so a run repeats the same sequence.
 */
#include <cmath>
#include <random>

#include "sdk/prepare/prepared_frame.h"
#include "support/sdk_host.h"

namespace pav::test {
namespace {

void ExpectSoundColor(const PavDevelopBlock& block) {
    EXPECT_LE(block.cfaPattern, 3U);
    EXPECT_LE(block.bitsPerSample, 14U);
    // A curve may be absent, but if present it needs one entry for each possible sample, such as
    // 16384 for 14 bits.
    EXPECT_TRUE(!block.inputCurve || block.inputCurve.values.size() == 1U << block.bitsPerSample);
    EXPECT_LE(std::max(std::ranges::max(block.shotGain), std::ranges::max(block.wbGain)), kMaxGain);
    EXPECT_TRUE(!block.wbPacket2Used || std::ranges::min(block.wbLevel) > 0);
    EXPECT_LT(std::max<uint32_t>(block.toneIndex, block.drIndex), uint32_t{kExposureSteps});
    EXPECT_LE(block.toneGain, kMaxToneGain);
    // One NaN or infinity would spread through the arithmetic that uses it, and comparing with a
    // limit does not reliably catch a NaN.
    const auto finite = [](float value) { return std::isfinite(value); };
    EXPECT_TRUE(std::ranges::all_of(block.colorMatrix, finite));
    EXPECT_TRUE(std::ranges::all_of(block.lensInfo.radiusTable, finite));
}

void ExpectSoundGeometry(const PavFrameRecord& frame) {
    const PavDevelopBlock& block = frame.block;
    // The input that the block describes must fit into the data the caller handed over, or
    // developing would read past its end.
    EXPECT_LE(UncompressedInputBytes(frame), frame.inDataSize);
    EXPECT_GE(std::min({block.marginLeft, block.marginTop, block.periphWidth, block.periphHeight}), 0);
    EXPECT_LE(block.periphWidth + block.srcRect.x + block.srcRect.width, frame.frameWidth);
    EXPECT_LE(block.periphHeight + block.srcRect.y + block.srcRect.height, frame.frameHeight);
    EXPECT_GT(DevelopedSamples(block), 0U);
    // The columns must fill outWidth exactly, while the picture may have fewer rows than outRows.
    // The casts keep the comparisons signed, so a negative edge cannot pass as a large number.
    const EdgeRect& picture = block.imageRect;
    EXPECT_TRUE(picture.x0 >= 0 && picture.x1 <= int64_t{frame.outWidth} &&
                picture.x1 - picture.x0 == int64_t{block.outWidth});
    EXPECT_TRUE(picture.y0 >= 0 && picture.y1 <= int64_t{frame.outHeight} &&
                picture.y1 - picture.y0 <= int64_t{block.outRows});
}

class Spoiler {
public:
    // Changes a few bytes at or near those that the writer set, since the rest is padding.
    void SpoilHeader(Bytes& header, const std::vector<size_t>& places) {
        for (uint32_t n = 1 + random_() % 4; n > 0; --n) {
            // Picks the byte before a written place, the place itself or the one after it. The
            // minimum holds the result at the last byte, and subtracting 1 cannot wrap because
            // places start at 1. The list must not be empty, since its size is the divisor.
            const size_t place =
                std::min(places[random_() % places.size()] + random_() % 3, header.size()) - 1;
            header[place] = OneOf({0, 1, 0x7F, 0x80, 0xFF, static_cast<uint32_t>(random_())});
        }
    }

    void VarySettings(HostRequest& request) {
        tagPavDevParamV10& dev = request.devParam;
        dev.WBSetting = OneOf({1, 2, 3, 4, 5, 16});
        // The points include both ends of the int32_t range, where careless arithmetic on
        // coordinates would overflow.
        dev.wbPointX = dev.wbPointY = static_cast<int32_t>(OneOf({0, 30, 0x7FFFFFFF, 0x80000000}));
        // Gives -10 to 10 in steps of a half.
        dev.tint = static_cast<float>(random_() % 41) / 2 - 10;
        dev.colorTemperature = random_() % 16000;
        dev.ISOSetting = OneOf({1, 2});
        dev.ISO = OneOf({100, 800, 102400});
        request.resParam.downscale = OneOf({0xF0000001, 0xF0000002, 0xF0000103, 0xF2220204, 1, 0x89290101});
        const bool bayer = request.resParam.downscale == 0xF0000103;
        request.resParam.debayerSetting = bayer ? 2 : OneOf({1, 2});
        request.resParam.lensSqueeze = OneOf({0, 0, 1, 2});
    }

    uint32_t OneOf(std::initializer_list<uint32_t> values) {
        return values.begin()[random_() % values.size()];
    }

private:
    std::mt19937 random_;
};

// Index 0 is left out so that SpoilHeader can step back one byte from any place.
std::vector<size_t> WrittenPlaces(const Bytes& header) {
    std::vector<size_t> places;
    for (size_t i = 1; i < header.size(); ++i) {
        if (header[i] != 0) places.push_back(i);
    }
    return places;
}

// The contents of the output are not compared; a spoilt header may lead to an answer or to a
// refusal, but to no other error.
void AskForEveryKindOfItem(PavFormatId format, const Bytes& header) {
    std::array<char, 80> output;
    for (const uint32_t code :
         {kPavInfo_ShutterAngle, kPavInfo_FocalLength, kPavInfo_NDFilter, kPavInfo_ColorTemperature,
          kPavInfo_WBLevel1, kPavInfo_ISO, kPavInfo_DateTime}) {
        const PavError result = PavGetImageInfo(format, header.data(), header.size(), code, output.data());
        EXPECT_TRUE(result == kPavError_None || result == kPavError_InvalidParameter);
    }
}

// Gives the number of spoilt frames that were accepted.
int PrepareSpoiltFrames(const HostRequest& sound, PavFormatId format, int rounds) {
    constexpr int kDevelopedOneIn = 8;
    const std::vector<size_t> places = WrittenPlaces(sound.header);
    const HostProcess process;
    Spoiler spoiler;
    int accepted = 0;
    // Stopping at the first failure leaves the trace of the one round that caused it.
    for (int round = 0; round < rounds && !testing::Test::HasFailure(); ++round) {
        SCOPED_TRACE(round);
        // A fresh copy keeps damage from piling up over the rounds, which would soon leave nothing
        // that is accepted.
        HostRequest request = sound;
        spoiler.SpoilHeader(request.header, places);
        spoiler.VarySettings(request);
        AskForEveryKindOfItem(format, request.header);
        const PreparedFrame frame = Prepare(request, {.shares = spoiler.OneOf({1, 1, 3})});
        if (frame.result != kPavError_None) continue;
        ++accepted;
        ExpectSoundColor(frame.Block());
        for (const PavFrameRecord& record : frame.records) ExpectSoundGeometry(record);
        if (accepted % kDevelopedOneIn != 0) continue;
        // Preparing has already accepted this request, so developing it must not fail.
        EXPECT_EQ(process.GetImage(request).result, kPavError_None) << LastErrorText();
    }
    return accepted;
}

TEST(HostileMetadata, WhateverIsAcceptedKeepsTheBlocksPromisesAndDevelops) {
    using enum FrameVariant;
    constexpr int kRounds = 400;
    const InitializedSdk sdk;
    for (const FrameVariant variant : {kLog, kRawCurve, kFirstPacket, kSecondPacket}) {
        for (const PavFormatId format : {kPavFormat_SingleFrame, kPavFormat_MovieFrame}) {
            if (variant == kLog && format == kPavFormat_MovieFrame) continue;
            SCOPED_TRACE(testing::Message() << static_cast<int>(variant) << " in " << format);
            FrameDescription frame = DescribeFrame(variant);
            frame.periphWidth = frame.periphHeight = 2;
            frame.lens.peripheral.on = frame.lens.chromatic.on = frame.lens.distortion.on = true;
            frame.lens.peripheral.shadingTable = {};  // Its 512 bytes would draw most of the changes.
            const int accepted = PrepareSpoiltFrames(FlatRequest(frame, format), format, kRounds);
            // With 400 rounds more than 40 must be accepted, or the checks above would hardly run,
            // and at least one must be refused, or the damage would have had no effect.
            ASSERT_GT(accepted, kRounds / 10);
            EXPECT_LT(accepted, kRounds);
        }
    }
}

}  // namespace
}  // namespace pav::test
