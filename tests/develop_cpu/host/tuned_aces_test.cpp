/*
 * Checks that the conversion to half floats uses the matrix set through TuningControl.
 */
#include <gtest/gtest.h>

#include "develop_cpu/host/host_frames.h"
#include "develop_cpu/host/output_conversion.h"
#include "support/sdk_host.h"
#include "support/tuning_control.h"

namespace pav::test {
namespace {

TEST(AcesOutput, TakesTheTuningLibrarysMatrix) {
    const InitializedSdk sdk;
    const TuningControl tuning;
    // The rows give red, green and blue from the input (1, 2, 4): red is 4, green 2 x 1 = 2 and
    // blue -1 x 2 = -2.
    tuning.Set(TuningProperty::kAcesMatrix, std::array<double, 9>{0, 0, 1, 2, 0, 0, 0, -1, 0});

    const std::vector<uint16_t> oneTwoFour = {512 + 992, 512 + 2 * 992, 512 + 4 * 992};
    Bytes halves(6);
    ASSERT_EQ(ConvertHalfOutput(FullFrame(1, 1, {16, 3, 0, kPavSequence_AcesHalfPlanar}), oneTwoFour, halves),
              kPavError_None);
    EXPECT_EQ(halves, (Bytes{0, 0xC0, 0, 0x40, 0, 0x44}));  // blue -2, green 2, red 4
}

}  // namespace
}  // namespace pav::test
