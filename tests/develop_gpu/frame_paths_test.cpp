/*
 * Checks that a frame comes out with the same bytes whichever way it passes through the GPU code.
 * Variations lists the requests, and the tests send them through one device or two, through plain
 * calls or the queue. Other tests change where input and output lie, or the space between rows.
 * The expected bytes come from a GPU run as well, so agreement with the CPU is not tested here.
 * Further tests cover refused requests, which must leave the output and the queue as they were.
 */
#include <algorithm>
#include <cstring>

#include "develop_gpu/opencl/ocl_api.h"
#include "develop_gpu/support/gpu_test.h"
#include "develop_gpu/support/noise_request.h"

namespace pav::test {
namespace {

// The label goes into SCOPED_TRACE, so that a failure names the road that broke.
struct Variation {
    std::string what;
    HostRequest request;
};

// Every road from the input to the output. The high-quality chain gets frames that it does not dither.
std::vector<Variation> Variations() {
    // In same_bytes_test.cpp two devices share a half-height frame from 80 rows on and others from
    // 40. The 96 rows here, the 88 of the undithered frame and the 74 of the crop stay above what
    // they need.
    FrameDescription plain = {.imageWidth = 72, .imageHeight = 96};
    FrameDescription undithered = DescribeFrame(FrameVariant::kRawCurve);
    undithered.imageHeight = 88;
    FrameDescription halfHeight = plain;
    halfHeight.halfHeight = true;
    FrameDescription lens = plain;
    lens.lens.pixelPitch = 60000;
    lens.lens.peripheral.on = lens.lens.distortion.on = true;

    std::vector<Variation> all;
    // The reference points into the vector and holds only until the next add, which may move the
    // elements. Finish changing one request before adding another. The seed is the number of the
    // entry, counted from 1, so that no two entries share their noise and a queue that mixes up
    // frames is noticed.
    const auto add = [&](const char* what, const FrameDescription& frame,
                         PavDataType type = kPavDataType_PAVDecompressed) -> HostRequest& {
        return all.emplace_back(Variation{what, NoiseRequest(frame, type, all.size() + 1)}).request;
    };
    add("packed input", plain, kPavDataType_TEV);
    add("10-bit log input", DescribeFrame(FrameVariant::kLog), kPavDataType_TEV);
    add("compressed input", plain, kPavDataType_PAVCompressed);
    add("RGB input", plain, kPavDataType_RGBDebayered);
    add("half height", halfHeight);
    add("half height, narrowed", halfHeight).resParam.downscale = kPavDownscaleHalf;
    add("lens corrections", lens);
    add("RGB input and distortion", lens, kPavDataType_RGBDebayered);
    add("a reduced decode level", plain, kPavDataType_PAVCompressed).resParam.decodeLevel =
        kPavDecodeLevel_Half;
    // Left, top, width and height. The crop ends at column 56 of 72 and row 84 of 96, so it leaves
    // something out on all four sides.
    add("a crop", plain).resParam.crop = {6, 10, 50, 74};
    // A row of 72 pixels at three bytes takes 216 bytes, so the pitch leaves a gap of 34.
    add("a row pitch", plain).layout = {8, 3, 250, kPavSequence_BGR};
    add("host output", plain).layout = {12, 3, 400, kPavSequence_RGB12Packed};
    add("host resize", plain).resParam.downscale = kPavDownscaleHalf;
    add("a reduced mosaic", plain).resParam.downscale = kPavDownscaleBayer2;
    add("high quality", undithered).resParam.debayerSetting = kPavDebayer_HighQuality;
    HostRequest& detailed = add("high quality and detail", undithered);
    detailed.resParam.debayerSetting = kPavDebayer_HighQuality;
    detailed.devParam.detailLevel = 8;
    HostRequest& resized = add("high quality and host resize", undithered);
    resized.resParam.debayerSetting = kPavDebayer_HighQuality;
    resized.resParam.downscale = kPavDownscaleQuarter;
    return all;
}

class FramePaths : public GpuTest {
protected:
    // The stand-in's device memory is host memory.
    void WriteDevice(void* buffer, const Bytes& bytes) const {
        if (OnCuda()) {
            std::memcpy(buffer, bytes.data(), bytes.size());
            return;
        }
        // The blocking write lets the caller drop its bytes on return. Queue 0 exists only while a
        // reference to the first device is alive, so both helpers need such a process.
        EXPECT_EQ(OpenOclApi()->clEnqueueWriteBuffer(openCL_.queues[0], static_cast<cl_mem>(buffer), CL_TRUE,
                                                     0, bytes.size(), bytes.data(), 0, nullptr, nullptr),
                  CL_SUCCESS);
    }

    Bytes ReadDevice(void* buffer, size_t size) const {
        Bytes bytes(size);
        if (OnCuda()) {
            std::memcpy(bytes.data(), buffer, size);
            return bytes;
        }
        EXPECT_EQ(OpenOclApi()->clEnqueueReadBuffer(openCL_.queues[0], static_cast<cl_mem>(buffer), CL_TRUE,
                                                    0, size, bytes.data(), 0, nullptr, nullptr),
                  CL_SUCCESS);
        return bytes;
    }

    // The caller must free the buffer with PavDeviceDeallocate on the same reference.
    void* DeviceCopy(PavProcessRef ref, const Bytes& bytes) const {
        void* buffer = nullptr;
        // An ASSERT is not possible here, since it returns void from the function it stands in.
        EXPECT_EQ(PavDeviceAllocate(ref, &buffer, bytes.size(), GetParam(), kFirstGpu), kPavError_None);
        WriteDevice(buffer, bytes);
        return buffer;
    }

    // Runs all variations through one queue and compares each frame with a plain call on a single
    // device. Mixing the variations in one run also shows that no frame leaves settings behind for
    // the next.
    void ExpectQueueMatchesPlainCalls(uint32_t gpuMask, uint32_t frameRendering) {
        const HostProcess one = GpuProcess();
        std::vector<HostRequest> requests;
        for (Variation& variation : Variations()) {
            variation.request.resParam.frameRendering = frameRendering;
            requests.push_back(variation.request);
        }
        // Every frame gets a buffer of the size that the first request needs, so no variation may
        // need more. The first takes 72 x 96 x 6 = 41,472 bytes, and the one with a pitch of 400
        // takes at most 38,400.
        const std::vector<HostImage> frames =
            GpuProcess(gpuMask).RunQueue(requests, BlankOutput(requests.front()).size());
        ASSERT_EQ(frames.size(), requests.size());
        for (size_t i = 0; i < frames.size(); ++i) {
            EXPECT_EQ(frames[i].result, kPavError_None);
            // Tags count from 1 in the order of the requests, so this is the check of the order.
            EXPECT_EQ(frames[i].frameTag, i + 1);
            EXPECT_TRUE(frames[i].bytes == one.GetImage(requests[i]).bytes) << "frame " << i;
        }
    }
};

TEST_P(FramePaths, TwoDevicesGiveTheBytesOfOne) {
    const HostProcess one = GpuProcess(kSecondGpu);
    const HostProcess two = GpuProcess(kBothGpus);
    for (const auto& [what, request] : Variations()) {
        SCOPED_TRACE(what);
        const Bytes expected = Picture(one, request);
        const size_t kernels = probe_->TakeKernels().size();
        EXPECT_TRUE(Picture(two, request) == expected);
        // Equal bytes alone would also come from one device that did all the work. A frame that is
        // really split needs more kernel launches.
        EXPECT_GT(probe_->TakeKernels().size(), kernels);
    }
}

TEST_P(FramePaths, TheQueueOfOneDeviceReturnsEveryFrameInOrder) {
    // On a machine with a single device the CUDA queue uses page-locked host memory, as
    // cuda_discovery_test.cpp shows, so this run also covers that path.
    Initialize({TestGpu{}});
    ExpectQueueMatchesPlainCalls(kFirstGpu, kPavFrameRendering_Shared);
}

TEST_P(FramePaths, TheQueueSplitsEveryFrame) {
    // Both devices work on each frame, so a frame may be returned only when both shares are there.
    ExpectQueueMatchesPlainCalls(kBothGpus, kPavFrameRendering_Shared);
}

TEST_P(FramePaths, TheQueueDealsFramesInTurn) {
    // Here a device gets whole frames. The variations differ in the work they take, and the order
    // must hold even so.
    ExpectQueueMatchesPlainCalls(kBothGpus, kPavFrameRendering_SingleDevice);
}

TEST_P(FramePaths, RowsFollowThePitchAndLeaveItsGaps) {
    const HostProcess process = GpuProcess();
    HostRequest request = NoiseRequest();
    const Bytes packed = Picture(process, request);
    // With 64 pixels of six bytes a row has 384 bytes, and the pitch below becomes 394.
    const size_t rowBytes = packed.size() / request.resParam.crop.height;
    Bytes expected;
    for (auto row = packed.begin(); row != packed.end(); row += rowBytes) {
        expected.insert(expected.end(), row, row + rowBytes);
        // The last row has its gap too, so the padded picture is 48 x 394 = 18,912 bytes long. The
        // gaps must keep the value that the output was filled with.
        expected.insert(expected.end(), 10, kUntouched);
    }
    request.layout.rowPitch = rowBytes + 10;
    EXPECT_TRUE(Picture(process, request) == expected);
}

// An odd width, so that the second share starts at no aligned address.
TEST_P(FramePaths, DevelopsFromAndIntoDeviceBuffers) {
    HostRequest request = NoiseRequest();
    request.resParam.crop.width = 61;
    request.layout = {8, 3, 0, kPavSequence_RGB};
    const Bytes picture = Picture(GpuProcess(), request);
    // The buffer may be longer than the picture. Laying the picture over a blank output also
    // checks that nothing is written behind its end.
    Bytes expected = BlankOutput(request);
    std::ranges::copy(picture, expected.begin());

    const uint32_t host = kPavBufferType_CPU;
    const uint32_t device = GetParam();
    for (const uint32_t gpuMask : {kFirstGpu, kBothGpus}) {
        for (const auto& [inType, outType] : {std::pair(device, host), {host, device}, {device, device}}) {
            SCOPED_TRACE(testing::Message()
                         << "mask " << gpuMask << ", from " << inType << " to " << outType);
            const HostProcess process = GpuProcess(gpuMask);
            Bytes output = BlankOutput(request);
            // Both device buffers are made on each pass, even when one of them goes unused, so
            // that the checks below can stay the same for all three cases.
            void* deviceInput = DeviceCopy(process.Ref(), request.data);
            void* deviceOutput = DeviceCopy(process.Ref(), output);
            request.resParam.inBufferType = inType;
            request.resParam.outBufferType = outType;
            uint32_t written = 0;
            EXPECT_EQ(process.GetImage(request, outType == host ? output.data() : deviceOutput, output.size(),
                                       written, inType == host ? nullptr : deviceInput),
                      kPavError_None);
            EXPECT_EQ(written, picture.size());
            EXPECT_TRUE((outType == host ? output : ReadDevice(deviceOutput, output.size())) == expected);
            // Developing must not use the input buffer as scratch space.
            EXPECT_TRUE(ReadDevice(deviceInput, request.data.size()) == request.data);
            PavDeviceDeallocate(process.Ref(), deviceInput);
            PavDeviceDeallocate(process.Ref(), deviceOutput);
        }
    }
}

// A GPU faults on a word at an odd address, and so does the stand-in under the sanitizers.
TEST_P(FramePaths, DeviceBuffersNeedNoAlignment) {
    const size_t shift = OnCuda() ? 1 : 0;  // an OpenCL buffer has no address to move
    const HostProcess process = GpuProcess();
    HostRequest request = NoiseRequest();
    const Bytes picture = Picture(process, request);
    Bytes input = request.data;
    input.insert(input.begin(), shift, 0);
    auto* in = static_cast<uint8_t*>(DeviceCopy(process.Ref(), input));
    // The buffer is longer by the shift, so that a whole picture still fits behind the odd start.
    auto* out = static_cast<uint8_t*>(DeviceCopy(process.Ref(), Bytes(shift + picture.size())));

    request.resParam.inBufferType = request.resParam.outBufferType = GetParam();
    uint32_t written = 0;
    EXPECT_EQ(process.GetImage(request, out + shift, picture.size(), written, in + shift), kPavError_None);
    EXPECT_TRUE(ReadDevice(out + shift, picture.size()) == picture);
    // Freeing takes the pointer as it was allocated, without the shift.
    PavDeviceDeallocate(process.Ref(), in);
    PavDeviceDeallocate(process.Ref(), out);
}

// The decoder writes through a pointer, which a device buffer is not.
TEST_P(FramePaths, RawSamplesGoOnlyToHostMemory) {
    const HostProcess process = GpuProcess();
    HostRequest request = NoiseRequest({}, kPavDataType_PAVCompressed);
    request.resParam.outDataType = kPavDataType_PAVDecompressed;
    // This run into host memory gives the size of the raw samples. It has to come before
    // outBufferType changes, because after that the request is refused.
    const Bytes blank(Picture(process, request).size(), kUntouched);
    void* output = DeviceCopy(process.Ref(), blank);
    request.resParam.outBufferType = GetParam();
    uint32_t written = 0;
    EXPECT_EQ(process.GetImage(request, output, blank.size(), written), kPavError_InvalidParameter);
    EXPECT_TRUE(ReadDevice(output, blank.size()) == blank);
    PavDeviceDeallocate(process.Ref(), output);
}

// Only the queue looks at the frameRendering of a request for raw samples.
TEST_P(FramePaths, AnUnknownFrameRenderingDoesNotBlockTheQueue) {
    const HostProcess process = GpuProcess(kBothGpus);
    const HostRequest sound = NoiseRequest({}, kPavDataType_PAVCompressed);
    HostRequest unknown = sound;
    unknown.resParam.outDataType = kPavDataType_PAVDecompressed;
    unknown.resParam.frameRendering = 0;
    // The bad value is refused on entry, although a plain call would not look at it.
    EXPECT_EQ(process.Enqueue(unknown, 9), kPavError_InvalidParameter);
    // Until a frame enters, the queue has no frameRendering by which to deal out a step.
    uint32_t written = 0;
    EXPECT_EQ(PavDequeueImage(process.Ref(), nullptr, 0, &written, nullptr), kPavError_InvalidParameter);
    EXPECT_EQ(LastErrorText(),
              "PavDequeueImage needs a PavEnqueueImage first on a reference of several devices.");
    // The refused frame must have left nothing behind: the sound one that follows comes out alone
    // and without an error.
    const std::vector<HostImage> frames = process.RunQueue({sound}, BlankOutput(sound).size());
    ASSERT_EQ(frames.size(), 1U);
    EXPECT_EQ(frames[0].result, kPavError_None);
}

TEST_P(FramePaths, WritesNothingToAnOutputThatIsTooSmall) {
    const HostProcess process = GpuProcess(kBothGpus);
    for (const auto& [what, request] : Variations()) {
        SCOPED_TRACE(what);
        const size_t needed = Picture(process, request).size();
        Bytes output = BlankOutput(request);
        uint32_t written = 0;
        // One byte too few is enough for a refusal. With two devices, a share that would fit by
        // itself must not be written either.
        EXPECT_EQ(process.GetImage(request, output.data(), needed - 1, written), kPavError_OutOfMemory);
        // The size is reported despite the error, so a caller can learn from the failed call how
        // much to allocate.
        EXPECT_EQ(written, needed);
        EXPECT_TRUE(output == BlankOutput(request));
    }
}

// Guards against correction data that a process keeps from an earlier frame. The expected picture
// comes from a fresh process, the last one from a process that has already worked with another
// lens.
TEST_P(FramePaths, RgbInputIsCorrectedWithItsOwnLens) {
    FrameDescription barrel;
    barrel.lens.distortion.on = true;
    barrel.lens.pixelPitch = 60000;
    FrameDescription stronger = barrel;
    stronger.lens.distortion.values = {16384, 15000, 14000, 13000, 12000, 11000};
    const HostRequest request = NoiseRequest(barrel, kPavDataType_RGBDebayered);
    const Bytes expected = Picture(GpuProcess(), request);

    const HostProcess process = GpuProcess();
    // The two lenses must give different pictures, or the final comparison would prove nothing.
    EXPECT_FALSE(Picture(process, NoiseRequest(stronger, kPavDataType_RGBDebayered)) == expected);
    // The picture itself is not needed. A mosaic frame with the stronger lens now lies between the
    // RGB frames, and its correction must not reach the next one.
    Picture(process, NoiseRequest(stronger));
    EXPECT_TRUE(Picture(process, request) == expected);
}

PAV_INSTANTIATE_FOR_GPUS(FramePaths);

}  // namespace
}  // namespace pav::test
