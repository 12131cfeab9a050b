/*
 * Checks how a change of exposure is split between the step of the tone curve, from 0 to 36, and a
 * remaining gain in stops, where 12 steps make one stop. The first test calls ApplyExposureShift
 * directly, and the others read the outcome from the block of a prepared frame. They also pin down
 * how the recorded step follows from the speed, the gain code or the dynamic range.
 */
#include "sdk/prepare/exposure.h"

#include "sdk/prepare/prepared_frame.h"

namespace pav::test {
namespace {

using enum FrameVariant;

TEST(Exposure, AShiftMovesTheCurveOnlyDownwardsOrBeyondTwoStops) {
    struct Case {
        Exposure from, to;
    };
    // Upwards only the part beyond two stops moves the curve: 2.5 leaves 0.5, or 6 steps, so 12
    // becomes 18. A started step counts: 2.01 moves one step and leaves 2.01 - 1/12 = 1.9267. The
    // move up ends after 12 steps, as 5 stops show, or at step 36. Downwards -0.05 is 0.6 of a
    // step and stays a gain, while -0.083 is nearly a whole step and moves one.
    for (const Case& c : std::initializer_list<Case>{
             {{12, 1.5F}, {12, 1.5F}},
             {{12, 2.5F}, {18, 2}},
             {{12, 2.01F}, {13, 1.9267F}},
             {{33, 3}, {36, 2.75F}},
             {{12, 5}, {24, 4}},
             {{12, -0.5F}, {6, 0}},
             {{12, -0.05F}, {12, -0.05F}},
             {{12, -0.083F}, {11, 0.0003F}},
             {{12, -2}, {0, -1}},
             {{36, -3.5F}, {0, -0.5F}},
         }) {
        const Exposure shifted = ApplyExposureShift(kPavGamma_OrsanLog2, c.from);
        EXPECT_EQ(shifted.step, c.to.step) << c.from.stops;
        EXPECT_NEAR(shifted.stops, c.to.stops, 1e-4) << c.from.stops;
        // With OrsanLog the gain keeps the whole shift.
        EXPECT_EQ(ApplyExposureShift(kPavGamma_OrsanLog, c.from).stops, c.from.stops);
    }
}

struct IsoCase {
    FrameVariant variant;
    FrameGamma gamma;
    std::optional<uint32_t> iso;
    std::optional<uint16_t> gain;
    uint32_t range;
    uint32_t target;
    Exposure expected;
};

void ExpectIsoChange(const IsoCase& c, PavFormatId format) {
    FrameDescription frame = DescribeFrame(c.variant);
    frame.gamma = c.gamma;
    frame.iso = c.iso;
    frame.gainCode = c.gain;
    frame.dynamicRange = c.range;
    HostRequest request = FlatRequest(frame, format);
    request.devParam.ISOSetting = kPavISO_Given;
    request.devParam.ISO = c.target;
    const PavDevelopBlock block = BlockOf(request);
    // The curve takes the step and the gain takes what is left over.
    EXPECT_EQ(block.toneIndex, static_cast<uint32_t>(c.expected.step));
    EXPECT_NEAR(block.toneGain, c.expected.stops, 1e-4);
}

TEST(Exposure, AnIsoChangeGoesIntoTheCurveAsFarAsItCan) {
    using enum FrameGamma;
    int row = 0;
    // From 3200 to 100 is five stops down, or 60 steps. The frame starts at step 36, so three
    // stops bring the curve to 0 and -2 remains as gain. Without a speed or gain code there is
    // nothing to compare the target with, and the recorded step stays.
    for (const IsoCase& c : std::initializer_list<IsoCase>{
             {kLog, kOrsanLog, 800, {}, 0, 1600, {36, 1}},
             {kLog, kOrsanLog, 800, {}, 0, 400, {24, -1}},
             {kLog, kOrsanLog, {}, 32968, 0, 1000, {20, 1.0F / 3}},
             {kLog, kOrsanLog2, 800, {}, 0, 1600, {36, 1}},
             {kLog, kOrsanLog2, 400, {}, 0, 200, {12, 0}},
             {kLog, kOrsanLog2, 3200, {}, 0, 1600, {24, 0}},
             {kLog, kOrsanLog2, 3200, {}, 0, 100, {0, -2}},
             {kLog, kOrsanLog2, {}, 34568, 0, 800, {24, 0}},
             {kLog, kOrsanLog2, {}, 33368, 0, 1600, {36, 1}},
             {kRawCurve, kRaw, 800, {}, 16000, 1600, {36, 1}},
             {kRawCurve, kRaw, 1600, {}, 16000, 400, {12, 0}},
             {kRawCurve, kRaw, {}, 34268, 16000, 800, {30, 0}},
             {kRawCurve, kRaw, {}, {}, 8000, 3200, {24, 0}},
             {kFirstPacket, kRaw, 3200, {}, 16000, 1600, {24, 0}},
             {kFirstPacket, kRaw, 400, {}, 8000, 1600, {36, 1}},
             // The shot's own speed changes nothing, also between two thirds of a stop.
             {kFirstPacket, kRaw, 3200, {}, 11314, 3200, {30, 0}},
             // A gain alone stands for its speed: 1600 here.
             {kSecondPacket, kRaw, {}, 34568, 16000, 1600, {36, 0}},
             {kSecondPacket, kRaw, {}, 34568, 16000, 800, {24, 0}},
             {kSecondPacket, kRaw, {}, {}, 16000, 100, {36, 0}},
         }) {
        SCOPED_TRACE(row++);
        ExpectIsoChange(c, kPavFormat_SingleFrame);
        // Raw frames must give the same result in both formats; log frames are tried only as
        // single frames.
        if (c.variant != kLog) ExpectIsoChange(c, kPavFormat_MovieFrame);
    }
}

TEST(Exposure, TheRecordedStepIsTheNearestOrElseTheLast) {
    // Nearest is meant in the range itself and not in stops. Step 0 is 2000 and step 1 about 2119,
    // so the border lies near 2059.5, between the two values tested.
    for (const auto& [range, step] : {std::pair{0, 0}, {2059, 0}, {2060, 1}, {15000, 35}, {99999, 36}}) {
        EXPECT_EQ(BlockOf(FlatRequest({.dynamicRange = range}, kPavFormat_SingleFrame)).drIndex, step)
            << range;
    }
    FrameDescription frame = DescribeFrame(kLog);
    // Without a speed the gain code alone decides the step.
    frame.iso.reset();
    // From 32168 to 32768 there are 600 units for 12 steps, 50 for each. A code just off such a
    // value, or below the first, gives the last step.
    for (const auto& [gain, step] : {std::pair{32168, 0}, {32768, 12}, {32769, 36}, {32118, 36}}) {
        frame.gainCode = gain;
        EXPECT_EQ(BlockOf(FlatRequest(frame, kPavFormat_SingleFrame)).drIndex, step) << gain;
    }
}

}  // namespace
}  // namespace pav::test
