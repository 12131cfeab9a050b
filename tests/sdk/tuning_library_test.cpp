/*
 * Checks that tuned values reach their readers only between initialisation and termination, and
 * that initialising a second time does not open the tuning source again.
 */
#include <gtest/gtest.h>

#include "support/sdk_host.h"
#include "support/tuning_control.h"

namespace pav::test {
namespace {

TEST(TuningLibrary, SuppliesPropertiesFromInitialisationToTermination) {
    const TuningControl tuning;
    tuning.Set(TuningProperty::kGreenMix, int32_t{24});
    EXPECT_EQ(TunedValue(TuningProperty::kGreenMix, 8), 8);
    {
        const InitializedSdk sdk;
        EXPECT_EQ(PavInitializeSDKWithDevice(kPavDevice_CPU, nullptr), kPavError_None);
        EXPECT_EQ(tuning.OpenCount(), 1);
        EXPECT_EQ(TunedValue(TuningProperty::kGreenMix, 8), 24);
        // Nothing set kDetailGain, so the caller's fallback of 5 comes back even while the SDK
        // runs.
        EXPECT_EQ(TunedValue(TuningProperty::kDetailGain, 5), 5);
    }
    EXPECT_EQ(tuning.OpenCount(), 0);
    EXPECT_EQ(TunedValue(TuningProperty::kGreenMix, 8), 8);
}

}  // namespace
}  // namespace pav::test
