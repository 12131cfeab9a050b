// The frames that pav_make_sample writes develop at every width that it takes.

#include "sample/sample_frame.h"

#include <stdexcept>

#include <gtest/gtest.h>

#include "sample/chart.h"
#include "support/sdk_host.h"

namespace pav::test {
namespace {

TEST(SampleFrame, DevelopsInBothKindsAtWidthsOffTheChartsProportions) {
    // Declared before the process, so that it is destroyed after it.
    const InitializedSdk sdk;
    const HostProcess process;
    for (const int width : {640, 648, 1000}) {
        const FrameDescription frame = sample::DescribeSample(width);
        // The factor 1.0 makes this a floating-point division. The height is a whole number of
        // rows, so it may miss the exact proportion by up to one.
        EXPECT_NEAR(frame.imageHeight, 1.0 * width * sample::kChartHeight / sample::kChartWidth, 1) << width;
        const Mosaic mosaic = sample::RenderChart(frame);
        // One mosaic serves both kinds, so a failure in just one of them points to its encoding or
        // container and not to the rendered chart.
        for (const auto& [type, format] : {std::pair{kPavDataType_PAVCompressed, kPavFormat_MovieFrame},
                                           std::pair{kPavDataType_TEV, kPavFormat_SingleFrame}}) {
            const HostImage image = process.GetImage(MakeRequest(frame, mosaic, type, format));
            EXPECT_EQ(image.result, kPavError_None) << width << " wide: " << LastErrorText();
        }
    }
}

TEST(SampleFrame, RefusesAWidthThatTheCodecCannotTake) {
    // An odd width, an empty one, and one that is even and would still fit 16 bits.
    for (const int width : {641, 0, 65520}) {
        EXPECT_THROW(sample::DescribeSample(width), std::invalid_argument) << width;
    }
}

}  // namespace
}  // namespace pav::test
