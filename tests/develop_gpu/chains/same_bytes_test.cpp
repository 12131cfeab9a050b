// Wherever a GPU does the CPU's arithmetic it must give the CPU's very bytes, and two GPUs those of one.

#include "develop_gpu/chains/chain_requests.h"
#include "develop_gpu/support/gpu_test.h"

namespace pav::test {
namespace {

using SameBytesTest = GpuTest;

TEST_P(SameBytesTest, TheStandardChainGivesThoseOfTheCpu) {
    ExpectSameBytes(GpuProcess(), HostProcess(), kPavDebayer_Standard, [](const DrawnRequest& drawn) {
        // On its way to a finished half-height picture a GPU leaves the distortion step out.
        return !drawn.frame.halfHeight || !drawn.IsDistorted() ||
               drawn.request.resParam.outDataType == kPavDataType_RGBDebayered;
    });
}

// Takes out what gpu_scene_test.cpp gives a tolerance for.
TEST_P(SameBytesTest, TheHighQualityChainGivesThoseOfTheCpu) {
    ExpectSameBytes(GpuProcess(), HostProcess(), kPavDebayer_HighQuality, [](DrawnRequest& drawn) {
        const FrameDescription& frame = drawn.frame;
        drawn.request.devParam.detailLevel = 0;
        const bool raw = frame.gamma == FrameGamma::kRaw;
        const bool dithered = raw && frame.metadataMode == 0 && frame.bitsPerSample != 14;
        return !dithered && !(raw && frame.halfHeight);
    });
}

TEST_P(SameBytesTest, TwoDevicesGiveThoseOfOne) {
    const HostProcess one = GpuProcess();
    const HostProcess two = GpuProcess(kBothGpus);
    for (const PavDebayerSetting chain : {kPavDebayer_Standard, kPavDebayer_HighQuality}) {
        // Fewer rows cannot be shared at every scale.
        ExpectSameBytes(two, one, chain, [](const DrawnRequest& drawn) {
            return drawn.request.resParam.crop.height >= (drawn.frame.halfHeight ? 80 : 40);
        });
    }
}

PAV_INSTANTIATE_FOR_GPUS(SameBytesTest);

}  // namespace
}  // namespace pav::test
