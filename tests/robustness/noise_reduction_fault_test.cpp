// No request reaches the pyramid noise reduction, so its allocations are failed from inside.

#include <gtest/gtest.h>

#include "core/error.h"
#include "develop_cpu/hq/lapnr/noisy_frame.h"
#include "robustness/faults.h"

namespace pav::test {
namespace {

TEST(NoiseReductionFault, EachMissingPlaneIsReportedAndTheNextFrameIsSound) {
    const HostRequest request = NoisyRequest({}, [](double, double) { return Rgb{0.3, 0.2, 0.1}; });
    const PavFrameRecord frame = RecordWithMode(request, kPavNrMode_Set0);
    CpuDeveloper undisturbed(1);
    const Samples expected = DevelopWithMode(undisturbed, request, kPavNrMode_Set0);

    // Each round lets one more request through, until a round ends without the fault having
    // struck.
    for (int64_t granted = 0;; ++granted) {
        // Developer and picture are made before the fault, so only the development itself can run
        // out.
        CpuDeveloper developer(1);
        Samples picture(expected.size());
        PavError result = kPavError_None;
        {
            const Fault fault(Resource::kMemory, granted, Outage::kLasting);
            result = Guarded([&] { return DevelopInto(developer, frame, picture); });
            // Struck reads the supply that the fault's destructor refills, so it is asked inside
            // the block. The same destructor gives the next development its memory back.
            if (!fault.Struck()) break;
        }
        ASSERT_EQ(result, kPavError_OutOfMemory) << granted;
        ASSERT_EQ(DevelopInto(developer, frame, picture), kPavError_None) << granted;
        ASSERT_TRUE(picture == expected) << granted;
    }
}

}  // namespace
}  // namespace pav::test
