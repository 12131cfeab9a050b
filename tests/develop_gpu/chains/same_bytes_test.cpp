// Wherever a GPU does the CPU's arithmetic it must give the CPU's very bytes, and two GPUs those of one.

#include <functional>

#include "develop_gpu/chains/chain_requests.h"
#include "develop_gpu/support/gpu_test.h"

namespace pav::test {
namespace {

constexpr uint32_t kDraws = 300;

class SameBytesTest : public GpuTest {
protected:
    // `adjust` takes from a request what the two differ in on purpose, or says that this cannot be done.
    static void ExpectSame(const HostProcess& process, const HostProcess& reference, PavDebayerSetting chain,
                           const std::function<bool(DrawnRequest&)>& adjust) {
        uint32_t compared = 0;
        for (uint32_t seed = 0; seed < kDraws; ++seed) {
            DrawnRequest drawn = DrawRequest(chain, seed);
            if (!adjust(drawn)) continue;
            const HostImage expected = reference.GetImage(drawn.request);
            const HostImage actual = process.GetImage(drawn.request);
            EXPECT_EQ(actual.result, expected.result) << seed << ": " << drawn.Describe();
            EXPECT_TRUE(actual.bytes == expected.bytes) << seed << ": " << drawn.Describe();
            compared += expected.result == kPavError_None ? 1 : 0;
        }
        EXPECT_GE(compared, kDraws / 4);
    }
};

bool IsDistorted(const FrameDescription& frame) {
    return frame.metadataMode == 0 && frame.lens.distortion.on;
}

TEST_P(SameBytesTest, TheStandardChainGivesThoseOfTheCpu) {
    ExpectSame(GpuProcess(), HostProcess(), kPavDebayer_Standard, [](const DrawnRequest& drawn) {
        // On its way to a finished half-height picture a GPU leaves the distortion step out.
        return !drawn.frame.halfHeight || !IsDistorted(drawn.frame) ||
               drawn.request.resParam.outDataType == kPavDataType_RGBDebayered;
    });
}

TEST_P(SameBytesTest, TheHighQualityChainGivesThoseOfTheCpuForCameraCodes) {
    ExpectSame(GpuProcess(), HostProcess(), kPavDebayer_HighQuality, [](DrawnRequest& drawn) {
        const FrameDescription& frame = drawn.frame;
        if (drawn.request.devParam.exposureShift > 0) drawn.request.devParam.detailLevel = 0;
        const bool dithered = frame.metadataMode == 0 && frame.gamma == FrameGamma::kRaw;
        return !dithered && !frame.halfHeight && !(frame.metadataMode == 0 && frame.lens.chromatic.on);
    });
}

TEST_P(SameBytesTest, TwoDevicesGiveThoseOfOne) {
    const HostProcess one = GpuProcess();
    const HostProcess two = GpuProcess(kBothGpus);
    for (const PavDebayerSetting chain : {kPavDebayer_Standard, kPavDebayer_HighQuality}) {
        ExpectSame(two, one, chain, [](const DrawnRequest&) { return true; });
    }
}

PAV_INSTANTIATE_FOR_GPUS(SameBytesTest);

}  // namespace
}  // namespace pav::test
