/*
 * Runs frames through the queue of a process reference and checks their order, their errors and
 * what becomes of frames in flight. Once the queue has filled to its depth, each enqueue lets one
 * dequeue return the oldest frame, and empty enqueues push out the last ones. The plain call on
 * the same request supplies the expected bytes.
 */
#include "sdk/frame_fixture.h"

namespace pav::test {
namespace {

using Queue = SdkTest;

// Frames of every kind that a reference of this type takes, no two alike.
std::vector<HostRequest> MixedRequests(uint32_t processType) {
    const bool develops = (processType & kPavProcessType_Develop) != 0;
    const bool decompresses = (processType & kPavProcessType_Decompress) != 0;
    std::vector<HostRequest> requests;
    for (int i = 0; i < 4; ++i) {
        if (develops) requests.push_back(SmallRequest(kPavDataType_PAVDecompressed, i));
        if (develops && decompresses) requests.push_back(SmallRequest(kPavDataType_PAVCompressed, 10 + i));
        // back() is the compressed request if the reference also decompresses, otherwise the
        // decompressed one. Both edits must come before the raw requests are added, or they would
        // change those instead.
        if (develops && i == 1) requests.back().resParam.downscale = kPavDownscaleHalf;
        if (develops && i == 2) requests.back().resParam.debayerSetting = kPavDebayer_HighQuality;
        if (decompresses) requests.push_back(RawRequest(kPavDataType_PAVDecompressed, 20 + i));
        if (decompresses) requests.push_back(RawRequest(kPavDataType_TEV, 30 + i));
    }
    return requests;
}

TEST_F(Queue, ReturnsTheBytesOfThePlainCallInOrderAfterItsDepth) {
    for (const uint32_t type : {kPavProcessType_Develop, kPavProcessType_Decompress,
                                kPavProcessType_DecompressDeep, kPavProcessType_DecompressAndDevelop}) {
        SCOPED_TRACE(type);
        const HostProcess queue(type);
        // A second reference, because a plain call on the queue's own would drop the frames in
        // flight.
        const HostProcess plain(type);
        const std::vector<HostRequest> requests = MixedRequests(type);
        uint32_t depth = 0;
        PavGetSdkInfoWithDevice(nullptr, &depth, nullptr, kPavDevice_CPU, type);

        EXPECT_EQ(queue.Dequeue(kSmallCapacity).result, kPavError_QueueEmpty);
        // The last depth - 1 steps enqueue nothing. With 8 requests and a depth of 3 there are 10
        // steps: 0 and 1 are not ready, 2 returns request 0 and 9 returns request 7.
        for (size_t step = 0; step + 1 < requests.size() + depth; ++step) {
            // A reference that can decompress has copied the frame by the time the enqueue returns.
            std::optional<HostRequest> copy;
            if (step < requests.size()) copy = requests[step];
            ASSERT_EQ(copy ? queue.Enqueue(*copy, 100 + step) : queue.EnqueueNothing(), kPavError_None);
            // Wiping the copy shows that the queue no longer reads it, while `requests` keeps the
            // original for the plain call. At depth 1 the data is left intact until the dequeue.
            if (copy && depth > 1) std::fill(copy->data.begin(), copy->data.end(), 0);

            const HostImage image = queue.Dequeue(kSmallCapacity);
            ASSERT_EQ(image.result, step + 1 < depth ? kPavError_FrameNotReady : kPavError_None) << step;
            // Until the queue has filled, step + 1 - depth would wrap around as an index.
            if (image.result != kPavError_None) continue;
            EXPECT_EQ(image.frameTag, 100 + step + 1 - depth);
            EXPECT_EQ(image.bytes, plain.GetImage(requests[step + 1 - depth]).bytes) << step;
        }
        EXPECT_EQ(queue.Dequeue(kSmallCapacity).result, kPavError_QueueEmpty);
    }
}

TEST_F(Queue, AFrameThatFailsDoesSoInItsTurnAndHarmsNoOther) {
    const HostProcess process;
    std::vector<HostRequest> requests(5, SmallRequest(kPavDataType_PAVCompressed));
    // The flipped bit spoils the compressed data, and the pitch below makes one row as large as
    // the whole output buffer. Each error must come out in its frame's place, with good frames on
    // both sides.
    requests[1].data.back() ^= 1;
    requests[3].layout.rowPitch = kSmallCapacity;
    std::vector<PavError> results;
    for (const HostImage& image : process.RunQueue(requests, kSmallCapacity)) results.push_back(image.result);
    EXPECT_EQ(results, (std::vector{kPavError_None, kPavError_Internal, kPavError_None, kPavError_OutOfMemory,
                                    kPavError_None}));
}

TEST_F(Queue, ARefusedFrameIsNotPending) {
    const HostProcess process;
    std::vector<HostRequest> refused(4, SmallRequest(kPavDataType_PAVCompressed));
    refused[0].layout.bitsPerSample = 7;
    refused[1].resParam.crop.x = 1;
    refused[2].data.resize(kPlaneBufferBytes + 1);
    refused[3].resParam.outBufferType = kPavBufferType_CUDA;
    for (const HostRequest& request : refused) {
        EXPECT_EQ(process.Enqueue(request, 1), kPavError_InvalidParameter);
        EXPECT_EQ(process.Dequeue(kSmallCapacity).result, kPavError_QueueEmpty);
    }
    // The text belongs to the last enqueue, so the CUDA request must stay last in the list. The
    // dequeue that finds the queue empty leaves the text alone.
    EXPECT_EQ(LastErrorText(),
              "This API is valid when both of PavResParam::in/outBufferType are kPavBufferType_CPU. Use "
              "PavGetImage() instead.");
}

TEST_F(Queue, StepsOutOfTurnNeverRepeatOrMixUpAFrame) {
    const HostProcess process(kPavProcessType_DecompressDeep);
    for (int tag = 1; tag <= 6; ++tag) process.Enqueue(RawRequest(kPavDataType_PAVDecompressed, tag), tag);
    // Six frames went in with no dequeue between them, and tag 2 is the first to come out. A
    // second dequeue without an enqueue must not repeat it, and the drain then returns four
    // images.
    const HostImage image = process.Dequeue(kSmallCapacity);
    EXPECT_EQ(image.frameTag, 2U);
    EXPECT_EQ(image.bytes, SmallRequest(kPavDataType_PAVDecompressed, 2).data);
    EXPECT_EQ(process.Dequeue(kSmallCapacity).result, kPavError_FrameNotReady);
    EXPECT_EQ(process.RunQueue({}, kSmallCapacity).size(), 4U);
}

TEST_F(Queue, ResetAPlainCallAndReleaseDropTheFramesInFlight) {
    const HostProcess process;
    const HostRequest request = SmallRequest(kPavDataType_PAVCompressed);
    process.Enqueue(request, 1);
    EXPECT_EQ(PavResetProcessRef(process.Ref()), kPavError_None);
    EXPECT_EQ(process.Dequeue(kSmallCapacity).result, kPavError_QueueEmpty);

    process.Enqueue(request, 1);
    // Drops the frame queued just before, so the run that follows returns one image, not two.
    const HostImage plain = process.GetImage(request);
    const std::vector<HostImage> queued = process.RunQueue({request}, kSmallCapacity);
    ASSERT_EQ(queued.size(), 1U);
    EXPECT_EQ(queued[0].bytes, plain.bytes);
    // Still in flight when `process` goes out of scope, which covers the release.
    process.Enqueue(request, 1);
}

}  // namespace
}  // namespace pav::test
