#include "develop_cpu/common/signal_range.h"

#include <gtest/gtest.h>

namespace pav::test {
namespace {

// The white balance lets white rise by the exposure gain, up to two stops: trunc(2^min(toneGain, 2) x 16383),
// in double precision.
TEST(SignalRange, TheClipLevelRisesWithTheExposureGainUpToTwoStops) {
    struct Case {
        uint32_t gamma;
        float toneGain;
        uint32_t outDataType;
        int clipLevel;
    };
    constexpr Case kCases[] = {
        {kPavGamma_OrsanLog2, 0.0F, kPavDataType_RGBLUTApplied, 16383},
        {kPavGamma_OrsanLog2, 0.0754F, kPavDataType_RGBLUTApplied, 17261},  // 17262 in single precision
        {kPavGamma_Raw, 0.1492F, kPavDataType_RGBLUTApplied, 18167},        // 18168 in single precision
        {kPavGamma_Raw, 1.0F, kPavDataType_RGBLUTApplied, 32766},
        {kPavGamma_Raw, 5.0F, kPavDataType_RGBLUTApplied, 65532},
        {kPavGamma_OrsanLog2, -1.0F, kPavDataType_RGBLUTApplied, 16383},
        {kPavGamma_OrsanLog, 1.0F, kPavDataType_RGBLUTApplied, 16383},
        {kPavGamma_Raw, 1.0F, kPavDataType_RGBDebayered, 16383},
    };
    for (const Case& test : kCases) {
        PavFrameRecord frame{};
        frame.block.gammaType = test.gamma;
        frame.block.toneGain = test.toneGain;
        frame.resParam.outDataType = test.outDataType;
        EXPECT_EQ(ClipLevel(frame), test.clipLevel) << test.gamma << " at " << test.toneGain;
    }
}

}  // namespace
}  // namespace pav::test
