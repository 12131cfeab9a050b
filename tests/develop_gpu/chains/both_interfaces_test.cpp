#include "develop_gpu/chains/chain_requests.h"
#include "develop_gpu/support/gpu_test.h"

namespace pav::test {
namespace {

// The standard chain needs no such test: on both it gives the bytes of the CPU.
TEST(BothInterfaces, GiveTheSameBytesThroughTheHighQualityChain) {
    OfferGpus(kPavDevice_CUDA, {TestGpu{}});
    OfferGpus(kPavDevice_OpenCL, {TestGpu{}});
    const InitializedSdk sdk;
    ASSERT_EQ(PavInitializeSDK(), kPavError_None);
    const HostProcess cuda(kPavProcessType_DecompressAndDevelop, kPavDevice_CUDA, kFirstGpu);
    const HostProcess openCL(kPavProcessType_DecompressAndDevelop, kPavDevice_OpenCL, kFirstGpu);
    ExpectSameBytes(cuda, openCL, kPavDebayer_HighQuality);
}

}  // namespace
}  // namespace pav::test
