/*
 * Draws pseudo-random develop requests from seeds and checks that two host processes answer them
 * with the same bytes. DrawRequest settles the frame first, then the input type, scale, crop,
 * output and colours, since later choices depend on earlier ones. One Dice serves all of these
 * draws, so adding, removing or reordering a draw changes what the existing seeds produce.
 */
#include "develop_gpu/chains/chain_requests.h"

#include <initializer_list>
#include <random>
#include <sstream>

#include <gtest/gtest.h>

#include "develop_gpu/support/noise_request.h"

namespace pav::test {
namespace {

// The standard's distributions differ from one library to the next.
class Dice {
public:
    explicit Dice(uint32_t seed) : random_(seed) {}

    // The standard fixes the output of mt19937, so a plain remainder gives the same number on
    // every platform. The count must not be 0.
    uint32_t Below(uint32_t count) { return random_() % count; }
    bool OneIn(uint32_t count) { return Below(count) == 0; }

    template <class T>
    T Pick(std::initializer_list<T> choices) {
        // An entry listed twice is twice as likely: {0, 0, 3, 8} gives 0 half the time. An empty
        // list is not allowed.
        return choices.begin()[Below(choices.size())];
    }

private:
    std::mt19937 random_;
};

void DrawGeometry(Dice& dice, FrameDescription& frame) {
    const auto margin = [&] { return dice.Pick<uint8_t>({0, 1, 2, 4, 8, 8, 12}); };
    frame.halfHeight = dice.OneIn(4);
    frame.imageWidth = dice.Pick<uint16_t>({40, 66});
    frame.imageHeight = frame.halfHeight ? 80 : 48;
    // Braces evaluate their elements from left to right, so the four draws keep a fixed order;
    // function arguments would not guarantee that.
    frame.margins = {margin(), margin(), margin(), margin()};
    frame.periphWidth = dice.Pick<uint8_t>({0, 0, 3, 8});
    frame.periphHeight = dice.Pick<uint8_t>({0, 0, 1, 4});
    if (frame.variant == FrameVariant::kLog) frame.skipColumns = dice.Pick<uint8_t>({0, 0, 4});
    frame.cfa = static_cast<FrameCfa>(dice.Below(4));
}

FrameDescription DrawFrame(Dice& dice) {
    using enum FrameVariant;
    FrameDescription frame = DescribeFrame(dice.Pick({kLog, kRawCurve, kFirstPacket, kSecondPacket}));
    if (frame.variant == kLog) frame.gamma = dice.Pick({FrameGamma::kOrsanLog, FrameGamma::kOrsanLog2});
    if (frame.variant == kRawCurve) frame.bitsPerSample = dice.Pick<uint8_t>({10, 12});
    if (frame.variant == kSecondPacket) frame.bitsPerSample = dice.Pick<uint8_t>({12, 14});
    // IsDistorted counts a frame's distortion only in this mode.
    if (frame.variant == kLog && dice.OneIn(3)) frame.metadataMode = 0;
    frame.gainR = 1640;
    frame.gainB = 1288;
    frame.blackLevel = {500, 520, 530, 540};
    // Each row sums to 2048, as 2300 - 200 - 52 does, so a colour with three equal parts keeps
    // them equal.
    frame.colorMatrix = {2300, -200, -52, -100, 2248, -100, 40, -340, 2348};
    frame.dynamicRange = dice.Pick({8000, 16000, 20000});
    DrawGeometry(dice, frame);

    frame.lens = StrongLens();
    // StrongLens comes with all three corrections on; these draws reach all eight combinations.
    frame.lens.peripheral.on = dice.OneIn(2);
    frame.lens.chromatic.on = dice.OneIn(2);
    frame.lens.distortion.on = dice.OneIn(2);
    return frame;
}

PavDataType DrawInputType(Dice& dice, const FrameDescription& frame, PavDebayerSetting chain) {
    // A 14-bit frame or an odd stored width rules out the packed type, and then no die is thrown
    // for it.
    const bool packs = frame.bitsPerSample <= 12 && frame.StoredWidth() % 2 == 0;
    if (packs && dice.OneIn(3)) return kPavDataType_TEV;
    if (chain == kPavDebayer_Standard && frame.bitsPerSample <= 12 && dice.OneIn(6))
        return kPavDataType_RGBDebayered;
    return kPavDataType_PAVDecompressed;
}

// Gives the factor by which the developed image is smaller than the crop.
uint32_t DrawScale(Dice& dice, tagPavResParamV10& res) {
    if (dice.OneIn(2)) return 1;
    // High quality and debayered input are confined to this branch when scaled; other requests
    // enter it one time in three.
    if (res.debayerSetting == kPavDebayer_HighQuality || res.inDataType == kPavDataType_RGBDebayered ||
        dice.OneIn(3)) {
        res.downscale = dice.Pick({kPavDownscaleHalf, kPavDownscaleHalf, kPavDownscaleQuarter});
        // Four covers both the half and the quarter choice. The caller uses the factor only for
        // the smallest crop, which must suffice for either.
        return 4;
    }
    if (res.inDataType == kPavDataType_TEV || dice.OneIn(2)) {
        res.downscale = dice.Pick({kPavDownscaleBayer2, kPavDownscaleBayer4});
        return 4;
    }
    res.decodeLevel = dice.Pick({kPavDecodeLevel_Half, kPavDecodeLevel_Quarter, kPavDecodeLevel_Eighth});
    return res.decodeLevel;
}

// Expects the crop to hold the whole image on entry and shrinks it in place. The smallest size
// must not exceed the whole, or the unsigned differences wrap.
void DrawCrop(Dice& dice, uint32_t least, PavRect& crop) {
    const auto draw = [&](uint32_t& origin, uint32_t& size) {
        const uint32_t whole = size;
        // With 40 in all and a least of 8, this gives 8 a quarter of the time and otherwise 8 to
        // 40.
        size = dice.OneIn(4) ? least : least + dice.Below(whole - least + 1);
        // Chooses between the near edge, the far edge and any position that fits.
        origin = dice.Pick({0U, whole - size, dice.Below(whole - size + 1)});
    };
    draw(crop.x, crop.width);
    // Rounds 33 down to 32. The least width is even, so the result stays at or above it, and a
    // narrower crop still fits at the origin already drawn.
    crop.width &= ~1U;
    draw(crop.y, crop.height);
}

void DrawColors(Dice& dice, const FrameDescription& frame, tagPavDevParamV10& dev) {
    dev.exposureShift = dice.Pick({0.0F, 0.0F, -2.7F, 0.6F, 3.0F});
    if (dice.OneIn(3)) {
        dev.WBSetting = kPavWB_Gains;
        std::ranges::copy(std::array{1900, 1000, 1051, 1400}, dev.wbGains);
    }
    if (dice.OneIn(2)) return;
    // Only raw frames can get an HDR output; for log frames the die is not thrown.
    const bool hdr = frame.gamma == FrameGamma::kRaw && dice.OneIn(2);
    dev.outGamma = hdr ? dice.Pick({kPavGamma_BT2100PQ, kPavGamma_BT2100HLG, kPavGamma_ST2084})
                       : dice.Pick({kPavGamma_BT709, kPavGamma_Halvo});
    if (dice.OneIn(2)) dev.outColorSpace = hdr ? kPavColorSpace_BT2020 : kPavColorSpace_BT709;
}

}  // namespace

LensDescription StrongLens() {
    LensDescription lens;
    lens.pixelPitch = 60000;
    lens.peripheral.on = lens.chromatic.on = lens.distortion.on = true;
    lens.chromatic.radii = {100, 200, 300, 400, 500, 600};
    // Red rises while blue falls, so the gap between them widens from 3000 at radius 100 to 27000
    // at radius 600.
    lens.chromatic.red = {18000, 20000, 22000, 25000, 28000, 32000};
    lens.chromatic.blue = {15000, 13000, 11000, 9000, 7000, 5000};
    lens.distortion.radii = {0, 150, 300, 450, 600, 800};
    lens.distortion.values = {12000, 12500, 13500, 14500, 15500, 16384};
    return lens;
}

std::string DrawnRequest::Describe() const {
    const tagPavResParamV10& res = request.resParam;
    std::ostringstream text;
    // The unary plus makes byte-sized fields print as numbers instead of characters. The lens
    // flags form three digits, so 101 means peripheral and distortion. After std::hex everything
    // is hexadecimal, so decimal values have to come before it.
    text << "variant " << static_cast<int>(frame.variant) << ", metadata " << +frame.metadataMode << ", "
         << +frame.bitsPerSample << " bits, half height " << frame.halfHeight << ", margins "
         << +frame.margins.left << ' ' << +frame.margins.top << ", lens " << frame.lens.peripheral.on
         << frame.lens.chromatic.on << frame.lens.distortion.on << ", crop " << res.crop.x << ' '
         << res.crop.y << ' ' << res.crop.width << ' ' << res.crop.height << ", level " << res.decodeLevel
         << ", detail " << request.devParam.detailLevel << ", exposure " << request.devParam.exposureShift
         << std::hex << ", scale " << res.downscale << ", types " << res.inDataType << ' ' << res.outDataType
         << ", gamma " << request.devParam.outGamma << ", sequence " << request.layout.SampleSequence;
    return text.str();
}

DrawnRequest DrawRequest(PavDebayerSetting chain, uint32_t seed) {
    Dice dice(seed);
    const FrameDescription frame = DrawFrame(dice);
    HostRequest request = NoiseRequest(frame, DrawInputType(dice, frame, chain), seed + 1);
    tagPavResParamV10& res = request.resParam;
    res.debayerSetting = chain;
    const uint32_t factor = DrawScale(dice, res);
    // Leaves at least two developed pixels each way, or four at half height: a factor of 4 asks
    // for 8 or 16.
    if (dice.OneIn(2)) DrawCrop(dice, (frame.halfHeight ? 4 : 2) * factor, res.crop);
    if (res.inDataType != kPavDataType_RGBDebayered && dice.OneIn(4))
        res.outDataType = kPavDataType_RGBDebayered;
    request.layout = kPackedLayouts[dice.Below(kPackedLayouts.size())];
    request.devParam.detailLevel = dice.Pick({0, 0, 3, 10});
    DrawColors(dice, frame, request.devParam);
    return {frame, request};
}

void ExpectSameBytes(const HostProcess& process, const HostProcess& reference, PavDebayerSetting chain,
                     const std::function<bool(DrawnRequest&)>& adjust) {
    constexpr uint32_t kDraws = 160;
    uint32_t compared = 0;
    for (uint32_t seed = 0; seed < kDraws; ++seed) {
        DrawnRequest drawn = DrawRequest(chain, seed);
        // A rejected draw is skipped for both processes. An accepted one may have been changed,
        // and both receive the changed request.
        if (adjust && !adjust(drawn)) continue;
        const HostImage expected = reference.GetImage(drawn.request);
        const HostImage actual = process.GetImage(drawn.request);
        EXPECT_EQ(actual.result, expected.result) << seed << ": " << drawn.Describe();
        EXPECT_TRUE(actual.bytes == expected.bytes) << seed << ": " << drawn.Describe();
        // Matching refusals satisfy the checks above but do not count as compared pictures.
        compared += expected.result == kPavError_None ? 1 : 0;
    }
    // At least 160 / 3 = 53 draws must succeed, so refusals and skipped draws cannot hollow out
    // the test.
    EXPECT_GE(compared, kDraws / 3);
}

}  // namespace pav::test
