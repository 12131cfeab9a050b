#pragma once

#include <cstdint>
#include <vector>

#include "develop_cpu/hq/strip_plan.h"
#include "support/scene.h"
#include "support/sdk_host.h"

namespace pav::bench {

/// Throws a failure, with the library's last-error text.
void Check(PavError result);

/// What a case asks for. As it stands: the standard chain with an output curve, to 16-bit RGB.
struct Recipe {
    uint32_t chain = kPavDebayer_Standard;
    uint32_t detailLevel = 0;
    uint32_t colorSpace = kPavColorSpace_AsRecorded;
    uint32_t downscale = kPavDownscaleNone;
    OutputLayout layout = {16, 3, 0, kPavSequence_RGB};
    bool lensCorrections = false;
    bool compressed = false;
    bool eightK = false;  ///< 8192 x 4320 in place of 4096 x 2160
};

/// The sample chart with a sensor's noise: 12 bits, full metadata.
struct Shot {
    test::FrameDescription frame;
    test::Mosaic mosaic;
};

/// Made on first use.
const Shot& NoisyChart(bool eightK);

/// One request with its output buffer, all of it resident.
class Workload {
public:
    explicit Workload(const Recipe& recipe);

    void GetImage(const test::HostProcess& process);

    /// Puts the frame into the queue; false while the queue gives none back yet.
    bool StepQueue(const test::HostProcess& process);

    /// How the high-quality chain, on as many workers as a CPU context has, cuts the frame into strips: one
    /// plan for each sweep, in the order they run. It develops the frame once to learn them.
    std::vector<StripPlan> HqStripPlans() const;

private:
    test::HostRequest request_;
    test::Bytes output_;
};

}  // namespace pav::bench
