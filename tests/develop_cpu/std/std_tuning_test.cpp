/*
 * Checks that tuning properties change the developed picture in the way a reference chain
 * predicts. The tests build a frame, develop it through DevelopTuned and compare the results with
 * FirstDifference, where an empty string means equal pictures. A tuning is meant to cover a single
 * development, because plain Develop calls that follow a tuned one serve as the untuned baseline.
 */
#include <gtest/gtest.h>

#include "develop_cpu/std/reference_chain.h"
#include "support/tuning_control.h"

namespace pav::test {
namespace {

using enum TuningProperty;

class StdTuning : public testing::Test {
protected:
    void SetUp() override { LoadHQParamLibrary(); }
    void TearDown() override { UnloadHQParamLibrary(); }

    static Picture DevelopTuned(const TestFrame& frame, const Tuning& tuning) {
        // Has to outlive the Develop call below, so it is a named local and not a temporary.
        const TuningControl control;
        for (const auto& [property, value] : tuning) control.Set(property, value);
        return Develop(frame);
    }
};

TEST_F(StdTuning, EachPropertyReachesItsPass) {
    const TestFrame plain = MakeTestFrame();
    const TestFrame halfHeight = MakeTestFrame({.halfHeight = true});
    TestFrame twoGreens = plain;
    twoGreens.record.resParam.debayerSetting = kDebayerStdTwoGreens;
    TestFrame codes = halfHeight;
    // Ten bits shift the 12-bit samples right by two, so a full-scale 4095 becomes 1023.
    RecordAsCodes(codes, kPavGamma_Raw, 10, kMetadataNone);

    const std::pair<const TestFrame*, Tuning> cases[] = {
        {&plain, {{kGreenMix, 0}}},
        {&plain, {{kGreenMix, 13}}},
        {&plain, {{kGreenMix, 24}}},
        {&plain, {{kDetailGain, 70}}},
        {&twoGreens, {{kRedWeight, 1000}}},
        {&twoGreens, {{kBlueWeight, -9000}}},
        {&halfHeight, {{kVerticalDetailGain, 9}, {kVerticalDetailCoring, 300}}},
        {&halfHeight, {{kNarrowDetailGain, 5}, {kNarrowDetailCoring, 700}}},
        {&halfHeight, {{kWideDetailGain, -11}, {kWideDetailCoring, 100}}},
        {&codes, {{kVerticalDetailGain, 90}, {kNarrowDetailGain, 90}, {kWideDetailGain, 90}}},
    };
    for (const auto& [frame, tuning] : cases) {
        // Names a failing case by the number of its first property; the three kGreenMix cases
        // share one.
        SCOPED_TRACE(static_cast<int>(tuning.begin()->first));
        const Picture tuned = DevelopTuned(*frame, tuning);
        EXPECT_EQ(FirstDifference(tuned, DevelopByReference(*frame, tuning)), "");
        // Without this, a property that both chains ignore would pass.
        EXPECT_NE(FirstDifference(tuned, Develop(*frame)), "");
    }
}

TEST_F(StdTuning, DebayeredOutputKeepsItsOwnDetailGain) {
    TestFrame frame = MakeTestFrame();
    frame.record.resParam.outDataType = kPavDataType_RGBDebayered;
    EXPECT_EQ(FirstDifference(DevelopTuned(frame, {{kDetailGain, 70}}), Develop(frame)), "");
}

TEST_F(StdTuning, KeepHalfHeightLeavesTheLinePairsAlone) {
    TestFrame frame = MakeTestFrame({.margin = 0, .farMargin = 0});
    const Picture full = Develop(frame);
    frame.record.resParam.debayerSetting = kDebayerStdHalved;
    // Shows that the setting alters row 5 by itself, so the equality below is not met trivially.
    EXPECT_NE(Develop(frame)[5], full[5]);
    EXPECT_EQ(DevelopTuned(frame, {{kKeepHalfHeight, 1}})[5], full[5]);
}

// The sanitizers are the judge here.
TEST_F(StdTuning, SurvivesExtremeValues) {
    TestFrame frame = MakeTestFrame({.halfHeight = true});
    frame.record.resParam.debayerSetting = kDebayerStdTwoGreens;
    for (const int32_t value : {INT32_MIN, INT32_MAX}) {
        Tuning tuning;
        // Walks the properties by number and sets them all to the same extreme in one tuning. A
        // property numbered outside this range is not covered.
        for (auto id = static_cast<uint32_t>(kGreenMix); id <= static_cast<uint32_t>(kWideDetailGain); ++id) {
            tuning[static_cast<TuningProperty>(id)] = value;
        }
        // The picture is dropped, but Develop still expects success and complete rows.
        DevelopTuned(frame, tuning);
    }
}

}  // namespace
}  // namespace pav::test
