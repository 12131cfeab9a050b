/*
 * Overrides the high-quality tuning properties through TuningControl and compares what the CPU
 * developer makes of them with DevelopHqByReference. The fixture holds one frame, its untuned
 * block and its untuned picture; ExpectEffect changes one field of the block, sets the same value
 * through the control and restores the field afterwards. The other two tests cover the half-height
 * switch and extreme values, the latter without any expected picture.
 */
#include <gtest/gtest.h>

#include "develop_cpu/hq/hq_frames.h"
#include "develop_cpu/hq/reference_chain.h"
#include "support/tuning_control.h"

namespace pav::test {
namespace {

using enum TuningProperty;

class HqTuning : public testing::Test {
protected:
    // Members are initialised before this body runs, so the untuned picture is already developed
    // when the load happens.
    HqTuning() { LoadHQParamLibrary(); }
    ~HqTuning() override { UnloadHQParamLibrary(); }

    // `field` is the part of `tuning_` that the property stands for.
    template <class Value>
    void ExpectEffect(TuningProperty property, Value& field, const Value& value) {
        SCOPED_TRACE(static_cast<int>(property));
        const Value builtIn = std::exchange(field, value);
        const TuningControl control;
        control.Set(property, value);
        const Picture tuned = Develop(developer_, frame_);
        // The first check alone would pass if both sides ignored the property, so the second
        // demands that the value changes the picture. A value equal in effect to the built-in one
        // therefore cannot be listed in a test.
        EXPECT_EQ(FirstDifference(tuned, DevelopHqByReference(frame_, tuning_)), "");
        EXPECT_NE(FirstDifference(tuned, untuned_), "");
        // The next property must start from the built-in block, or the reference would combine two
        // overrides while the control sets one.
        field = builtIn;
    }

    // Relies on the properties of a family having consecutive values.
    static TuningProperty Nth(TuningProperty first, size_t n) {
        return static_cast<TuningProperty>(static_cast<size_t>(first) + n);
    }

    // The declaration order matters: the block needs the frame, and the untuned picture needs both
    // the developer and the frame.
    CpuDeveloper developer_{1};
    TestFrame frame_ = MakeHqFrame({"", {.crop = {30, 10, 32, 16}}, {Gentle, Detail<5>}});
    PavHQTuningBlock tuning_ = UntunedBlock(frame_);
    Picture untuned_ = Develop(developer_, frame_);
};

TEST_F(HqTuning, EachPropertyReachesItsStep) {
    for (const int32_t mode : {1, 2, 3}) ExpectEffect(kHalfHeightFlag, tuning_.halfHeightFlag, mode);
    for (const int32_t level : {-40, 1, 2, 77}) ExpectEffect(kInterpLevel, tuning_.interpLevel, level);
    ExpectEffect(kInterpWeight, tuning_.interpWeight, 1700);
    ExpectEffect(kInterpGain, tuning_.interpGain, 50);
    ExpectEffect(kDetailLevel, tuning_.detailLevel, 99);
    ExpectEffect(kEdgeLevel, tuning_.edgeLevel, -1);
    ExpectEffect(kEdgeCurve, tuning_.edgeCurve, 7);
    ExpectEffect(kEdgeGain, tuning_.edgeGain, 20);
    ExpectEffect(kEdgeParamA, tuning_.edgeParamA, 100);
    ExpectEffect(kEdgeParamB, tuning_.edgeParamB, 60);
    for (size_t k = 0; k < tuning_.kernels.size(); ++k) {
        ExpectEffect(Nth(kFirstEdgeKernel, k), tuning_.kernels[k], {3, 1, -7, 11, -3, -2, 4});
    }
    for (size_t k = 0; k < tuning_.levelTables.size(); ++k) {
        ExpectEffect(Nth(kFirstLevelTable, k), tuning_.levelTables[k], {0, 0, 9, 0, 0, 31});
    }
}

TEST_F(HqTuning, KeepsAHalfHeightPictureAtHalfHeightOnRequestOnly) {
    const TestFrame frame = MakeHqFrame({"", {.halfHeight = true}, {}});
    // The expected half-height picture comes from the same frame with the quarter downscale mode
    // and half the valid rows.
    TestFrame unexpanded = frame;
    unexpanded.record.block.scaleMode = kPavDownscaleQuarter;
    unexpanded.record.block.validRect.height /= 2;
    const Picture expanded = Develop(frame);
    Picture kept = Develop(unexpanded);
    // Pads the rows below the kept half with value-initialised pixels, so that both pictures have
    // equally many rows.
    kept.resize(expanded.size(), std::vector<Pixel>(kept[0].size()));

    const TuningControl control;
    // Neither of these settings may change the expanded picture.
    control.Set(kResizeMode, 0);
    control.Set(kDetailLevel, 10);
    EXPECT_EQ(FirstDifference(Develop(frame), expanded), "");
    control.Set(kKeepHalfHeight, 1);
    control.Set(kInterpGain, 5);
    EXPECT_EQ(FirstDifference(Develop(frame), kept), "");
}

// The sanitizers are the judge here.
TEST_F(HqTuning, SurvivesAnyValues) {
    constexpr int32_t kValues[] = {0, 1, -1, 2, 5, 65536, INT32_MAX, INT32_MIN};
    std::minstd_rand random(5);
    // The fixed seed repeats the same sequence in each run, so a failing round can be reproduced.
    const auto any = [&] { return kValues[random() % std::size(kValues)]; };
    for (int round = 0; round < 200; ++round) {
        const TuningControl control;
        for (const TuningProperty word : {kHalfHeightFlag, kInterpLevel, kInterpWeight, kInterpGain,
                                          kEdgeLevel, kEdgeCurve, kEdgeGain, kEdgeParamA, kEdgeParamB}) {
            control.Set(word, any());
        }
        for (size_t k = 0; k < tuning_.levelTables.size(); ++k) {
            // The block serves only as storage here; nothing is compared with the reference.
            std::generate(tuning_.levelTables[k].begin(), tuning_.levelTables[k].end(), any);
            control.Set(Nth(kFirstLevelTable, k), tuning_.levelTables[k]);
        }
        for (size_t k = 0; k < tuning_.kernels.size(); ++k) {
            std::generate(tuning_.kernels[k].begin(), tuning_.kernels[k].end(), any);
            control.Set(Nth(kFirstEdgeKernel, k), tuning_.kernels[k]);
        }
        // Even rounds take the raw curve and odd rounds the log curve, so both meet the extreme
        // values.
        frame_.record.block.gammaType = round % 2 == 0 ? kRaw : kLog;
        Develop(developer_, frame_);
    }
}

}  // namespace
}  // namespace pav::test
