// Hosts that break the rules of the life cycle, which must cost them a code and nothing else.

#include <thread>

#include "sdk/frame_fixture.h"
#include "support/latch.h"

namespace pav::test {
namespace {

// Keeps an asynchronous job alive for as long as the test wants. Each latch has two parties, the
// callback and the test: the first tells that the callback is running, the second lets it return.
struct HeldJob {
    Latch started{2};
    Latch released{2};
    Bytes output = Bytes(kSmallCapacity);
    uint32_t written = 0;
    // Starts as a failure, so a callback that never ran cannot pass for a success.
    PavError result = kPavError_FrameNotReady;

    static PavError Hold(PavProcessRef, void*, uint32_t, uint32_t, uint32_t, uint32_t, uint32_t, uint32_t,
                         const void*, uint32_t, tagPavDevParamV10*, tagPavResParamV10*, void** userData,
                         const void*, uint32_t, PavError result) {
        // The user data is not really a void**: the test passes the address of its HeldJob cast to
        // that type, and the cast is undone here.
        auto& job = *reinterpret_cast<HeldJob*>(userData);
        // Stored before the latch, so the test can read it once both sides have met.
        job.result = result;
        job.started.ArriveAndWait();
        job.released.ArriveAndWait();
        return kPavError_None;
    }
};

TEST(LifeCycleRules, TerminationIsRefusedWhileAReferenceLives) {
    ASSERT_EQ(PavInitializeSDKWithDevice(kPavDevice_CPU, nullptr), kPavError_None);
    {
        const HostProcess decompressor(kPavProcessType_Decompress);
        const HostRequest raw = RawRequest(kPavDataType_PAVDecompressed);
        HeldJob job;
        ASSERT_EQ(PavGetImageAsync(decompressor.Ref(), job.output.data(), job.output.size(), &job.written, 0,
                                   0, 0, 0, raw.data.data(), raw.data.size(), &raw.devParam, &raw.resParam,
                                   reinterpret_cast<void**>(&job), raw.header.data(), raw.header.size(),
                                   HeldJob::Hold),
                  kPavError_None);
        job.started.ArriveAndWait();
        EXPECT_EQ(PavTerminateSDK(), kPavError_NotSupported);
        EXPECT_EQ(LastErrorText(), "PavTerminateSDK cannot run while a process reference is alive.");
        job.released.ArriveAndWait();
        // The job is declared after the reference and so destroyed before it; the reset comes
        // while its latches and output still exist.
        ASSERT_EQ(PavResetProcessRef(decompressor.Ref()), kPavError_None);
        EXPECT_EQ(job.result, kPavError_None);

        // What the job used is still there, for a reference that is idle too.
        const HostProcess developer;
        EXPECT_EQ(PavTerminateSDK(), kPavError_NotSupported);
        // The refused terminations must have unloaded nothing: one reference needs the
        // decompressing library, the other the tables.
        EXPECT_EQ(decompressor.GetImage(raw).result, kPavError_None);
        EXPECT_EQ(developer.GetImage(SmallRequest(kPavDataType_PAVCompressed)).result, kPavError_None);
    }
    EXPECT_EQ(PavTerminateSDK(), kPavError_None);
    // After the real termination a reference can still be created, but its frames are refused.
    EXPECT_EQ(HostProcess().GetImage(SmallRequest(kPavDataType_PAVDecompressed)).result,
              kPavError_TableNotLoaded);
}

TEST(LifeCycleRules, InitialisationAndTerminationOnTwoThreadsTakeTurns) {
    const auto cycle = [] {
        // One thread may terminate between the other's two calls, and both calls must still
        // succeed.
        for (int round = 0; round < 3; ++round) {
            EXPECT_EQ(PavInitializeSDKWithDevice(kPavDevice_CPU, nullptr), kPavError_None);
            EXPECT_EQ(PavTerminateSDK(), kPavError_None);
        }
    };
    {
        // The jthread joins at the end of this block, so the frame below is requested after both
        // threads have finished.
        const std::jthread other(cycle);
        cycle();
    }
    const InitializedSdk sdk;
    EXPECT_EQ(HostProcess().GetImage(SmallRequest(kPavDataType_PAVCompressed)).result, kPavError_None);
}

}  // namespace
}  // namespace pav::test
