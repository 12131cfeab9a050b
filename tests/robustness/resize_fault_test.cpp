#include <vector>

#include <gtest/gtest.h>

#include "core/error.h"
#include "develop_cpu/host/host_resize.h"
#include "robustness/faults.h"

namespace pav::test {
namespace {

// Every failure of the resize library is an internal one to the host, whatever its reason.
TEST(HostResizeWithoutMemory, GivesEachResizersOwnCode) {
    PavFrameRecord frame;
    frame.block.validRect = {0, 0, 8, 8};
    frame.block.outWidth = frame.block.outRows = 7;
    const std::vector<uint16_t> source(DevelopedSamples(frame.block));
    std::vector<uint16_t> destination(ResizedSamples(frame.block));
    WorkerPool workers(2);
    const auto resize = [&](uint32_t debayerSetting) {
        frame.resParam.debayerSetting = debayerSetting;
        const Fault fault(Resource::kMemory, 0, Outage::kLasting);
        return Guarded([&] { return HostResize16(frame, source, destination, workers); });
    };
    EXPECT_EQ(resize(kPavDebayer_Standard), kPavError_Internal);
    EXPECT_EQ(resize(kPavDebayer_HighQuality), kPavError_OutOfMemory);
}

}  // namespace
}  // namespace pav::test
