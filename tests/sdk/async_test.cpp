/*
 * Runs decompression jobs in the background and checks what their callbacks receive, how many run
 * at once and how failures come back. A Job owns its buffers and hands its own address over as
 * user data, by which Done finds it again, so it must stay in place from Start until its callback
 * has returned. The tests read a job's results only after PavResetProcessRef, which waits for the
 * running jobs. Latches hold callbacks back where a test depends on what overlaps.
 */
#include <cstring>

#include "sdk/frame_fixture.h"
#include "support/latch.h"

namespace pav::test {
namespace {

// One job's buffers, and what its callback saw.
struct Job {
    HostRequest request;
    std::function<void(PavProcessRef)> inCallback;
    Bytes output = Bytes(kSmallCapacity);
    uint32_t written = 0;
    // Empty until Done has run, which tells a job that was refused from one that failed.
    std::optional<PavError> result;
    const PavDevParam* reportedDevParam = nullptr;  // Valid during the callback.

    // With a null callback the call does the whole job before it returns, and Done never trims the
    // output.
    PavError Start(PavProcessRef ref, PavAsyncCallback callback = Done) {
        return PavGetImageAsync(ref, output.data(), output.size(), &written, 16, 3, 0, kPavSequence_RGB,
                                request.data.data(), request.data.size(), &request.devParam,
                                &request.resParam, reinterpret_cast<void**>(this), request.header.data(),
                                request.header.size(), callback);
    }

    static PavError Done(PavProcessRef ref, void* out, uint32_t, uint32_t written, uint32_t, uint32_t,
                         uint32_t, uint32_t, const void* in, uint32_t, tagPavDevParamV10* devParam,
                         tagPavResParamV10* resParam, void** userData, const void* header, uint32_t,
                         PavError result) {
        Job& job = *reinterpret_cast<Job*>(userData);
        EXPECT_TRUE(out == job.output.data() && in == job.request.data.data() &&
                    header == job.request.header.data());
        EXPECT_EQ(resParam->decodeLevel, job.request.resParam.decodeLevel);
        EXPECT_EQ(written, job.written);
        // Trimmed before inCallback runs, so that whoever the callback wakes finds the output and
        // the result complete.
        job.output.resize(written);
        job.result = result;
        job.reportedDevParam = static_cast<const PavDevParam*>(devParam);
        if (job.inCallback) job.inCallback(ref);
        return kPavError_None;
    }
};

class Async : public SdkTest {
protected:
    const HostProcess process_{kPavProcessType_Decompress};
};

TEST_F(Async, ThreeJobsRunAtOnceAndGiveTheBytesOfThePlainCall) {
    for (int round = 0; round < 2; ++round) {
        // Three callbacks and the test thread. No callback returns before the test arrives, so all
        // three slots stay taken until then.
        Latch together(4);
        std::vector<Job> jobs;
        // All four jobs are in the vector before the first one starts, because growing the vector
        // would move them.
        for (int i = 0; i < 4; ++i) {
            jobs.push_back({RawRequest(kPavDataType_PAVDecompressed, 4 * round + i),
                            [&](PavProcessRef) { together.ArriveAndWait(); }});
        }
        for (int i = 0; i < 3; ++i) ASSERT_EQ(jobs[i].Start(process_.Ref()), kPavError_None);
        PlantLastError();
        EXPECT_EQ(jobs[3].Start(process_.Ref()), kPavError_AsyncSlotsBusy);
        EXPECT_EQ(LastErrorText(), "All 3 asynchronous job slots are busy.");
        // The plain call works on the same reference while every slot is taken.
        const HostImage meanwhile = process_.GetImage(jobs[0].request);
        together.ArriveAndWait();

        ASSERT_EQ(PavResetProcessRef(process_.Ref()), kPavError_None);
        EXPECT_EQ(jobs[0].output, meanwhile.bytes);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(jobs[i].result, kPavError_None);
            EXPECT_EQ(jobs[i].output, SmallRequest(kPavDataType_PAVDecompressed, 4 * round + i).data);
        }
        EXPECT_EQ(jobs[3].result, std::nullopt);
    }
}

TEST_F(Async, FailuresArriveThroughTheCallbackAndFreeTheSlot) {
    // Eight failures, four of each kind, outnumber the three slots. If either kind kept its slot,
    // a later Start would be refused.
    for (int i = 0; i < 8; ++i) {
        Job job = {RawRequest(kPavDataType_PAVDecompressed)};
        const bool damaged = i % 2 == 0;
        if (damaged) job.request.data.back() ^= 1;
        if (!damaged) job.request.resParam.decodeLevel = 3;
        ASSERT_EQ(job.Start(process_.Ref()), kPavError_None);
        PavResetProcessRef(process_.Ref());
        EXPECT_EQ(job.result, damaged ? kPavError_Internal : kPavError_InvalidParameter);
    }
}

TEST_F(Async, TheCallbackGetsACopyOfTheExtensionBlock) {
    Bytes block(kExtBlockSize, 0x5A);
    const void* address = block.data();
    Job job = {RawRequest(kPavDataType_PAVDecompressed)};
    job.request.devParam = {.recordVersion = 0x50001};
    // Stores the block's address as raw bytes from wbPointX on. The callback reads the same place
    // as extBlock.
    std::memcpy(&job.request.devParam.wbPointX, &address, sizeof address);

    Latch overwritten(1);
    job.inCallback = [&](PavProcessRef) {
        // Waits until the caller's block is zeroed, so the 0x5A bytes can only come from a copy.
        overwritten.Wait();
        const auto* copy = static_cast<const uint8_t*>(job.reportedDevParam->extBlock);
        EXPECT_EQ(Bytes(copy, copy + kExtBlockSize), Bytes(kExtBlockSize, 0x5A));
    };
    ASSERT_EQ(job.Start(process_.Ref()), kPavError_None);
    // Same size as before, so the zeros go into the same memory and the address stays valid.
    block.assign(kExtBlockSize, 0);
    overwritten.CountDown();
    PavResetProcessRef(process_.Ref());
    EXPECT_EQ(job.result, kPavError_None);
}

TEST_F(Async, OnlyDecompressionTakesACallback) {
    const HostProcess developer;
    Job develop = {SmallRequest(kPavDataType_PAVDecompressed)};
    EXPECT_EQ(develop.Start(developer.Ref()), kPavError_InvalidParameter);
    EXPECT_EQ(LastErrorText(), "PavGetImageAsync cannot execute develop processing asynchronously.");
    // The temporary Job dies with this statement, which works only because the refused call never
    // runs its callback.
    EXPECT_EQ(Job{RawRequest(kPavDataType_TEV)}.Start(developer.Ref()), kPavError_InvalidParameter);
    EXPECT_EQ(LastErrorText(),
              "PavGetImageAsync can execute either decompress or develop processing asynchronously.");
    EXPECT_EQ(Job{RawRequest(kPavDataType_PAVDecompressed)}.Start(nullptr), kPavError_Internal);
    EXPECT_EQ(LastErrorText(), "ref must not be null.");

    EXPECT_EQ(develop.Start(developer.Ref(), nullptr), kPavError_None);
    // Done did not run, so the output still has its full capacity.
    develop.output.resize(develop.written);
    EXPECT_EQ(develop.output, developer.GetImage(develop.request).bytes);
}

TEST_F(Async, ACallbackMayStartTheNextJobButNotReleaseItsReference) {
    Latch finished(1);
    Job second = {RawRequest(kPavDataType_PAVDecompressed), [&](PavProcessRef) { finished.CountDown(); }};
    Job first = {second.request, [&](PavProcessRef ref) {
                     EXPECT_EQ(PavReleaseProcessRef(ref), kPavError_Internal);
                     EXPECT_EQ(LastErrorText(),
                               "A callback cannot reset or release its own process reference.");
                     EXPECT_EQ(second.Start(ref), kPavError_None);
                 }};
    ASSERT_EQ(first.Start(process_.Ref()), kPavError_None);
    // Once the second job is in its callback, both have been started, and the reset waits for
    // both.
    finished.Wait();
    PavResetProcessRef(process_.Ref());
    EXPECT_EQ(second.output, first.output);
}

}  // namespace
}  // namespace pav::test
