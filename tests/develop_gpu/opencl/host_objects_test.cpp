// A host that works with OpenCL itself, and shares its objects with the library.

#include <algorithm>
#include <array>

#include "develop_gpu/opencl/ocl_api.h"
#include "develop_gpu/support/gpu_test.h"
#include "develop_gpu/support/noise_request.h"

namespace pav::test {
namespace {

// The one format in which the library develops into an image.
constexpr cl_image_format kRgba16 = {CL_RGBA, CL_UNORM_INT16};

class HostObjects : public GpuTest {
protected:
    static OclObject<cl_context> MakeContext(std::span<const cl_device_id> devices) {
        return {clCreateContext(nullptr, devices.size(), devices.data(), nullptr, nullptr, nullptr),
                clReleaseContext};
    }

    static OclObject<cl_command_queue> MakeQueue(cl_context context, cl_device_id device) {
        return {clCreateCommandQueue(context, device, 0, nullptr), clReleaseCommandQueue};
    }

    // Takes the contents by value because OpenCL wants a pointer to non-const data. The flag makes
    // it copy them during the call, so the parameter may go away afterwards.
    static OclObject<cl_mem> MakeBuffer(cl_context context, Bytes contents) {
        return {clCreateBuffer(context, CL_MEM_COPY_HOST_PTR, contents.size(), contents.data(), nullptr),
                clReleaseMemObject};
    }

    static Bytes ReadBuffer(cl_command_queue queue, cl_mem buffer, size_t size) {
        Bytes bytes(size);
        EXPECT_EQ(clEnqueueReadBuffer(queue, buffer, CL_TRUE, 0, size, bytes.data(), 0, nullptr, nullptr),
                  CL_SUCCESS);
        return bytes;
    }

    OclObject<cl_mem> MakeImage(cl_image_format format, size_t width, size_t height) const {
        // The members left out become zero. The pitches have to be zero when no host memory is
        // passed.
        const cl_image_desc shape = {CL_MEM_OBJECT_IMAGE2D, width, height};
        return {clCreateImage(openCL_.context, CL_MEM_READ_WRITE, &format, &shape, nullptr, nullptr),
                clReleaseMemObject};
    }

    Bytes ReadImage(cl_mem image, size_t width, size_t height) const {
        // Four channels of 16 bits make eight bytes a pixel, so this fits images of kRgba16 only.
        Bytes bytes(width * height * 8);
        const size_t origin[3] = {};
        // A two-dimensional image is read with a depth of 1; a zero there would be an error.
        const size_t region[3] = {width, height, 1};
        EXPECT_EQ(clEnqueueReadImage(openCL_.queues[0], image, CL_TRUE, origin, region, 0, 0, bytes.data(), 0,
                                     nullptr, nullptr),
                  CL_SUCCESS);
        return bytes;
    }

    // Returns a copy, so that a test can still compare the ids after another initialisation has
    // written to the record.
    std::array<cl_device_id, 2> Devices() const { return {openCL_.devices[0], openCL_.devices[1]}; }
};

TEST_P(HostObjects, AnEmptyRecordIsFilledIn) {
    EXPECT_NE(openCL_.platform, nullptr);
    EXPECT_NE(openCL_.context, nullptr);
    ASSERT_EQ(openCL_.deviceCount, 2U);
    // The optional lets the test end this process midway and watch what happens to its queue.
    std::optional<HostProcess> process(std::in_place, kPavProcessType_Develop, kPavDevice_OpenCL, kSecondGpu);
    EXPECT_EQ(openCL_.queues[0], nullptr);
    cl_command_queue queue = openCL_.queues[1];
    cl_device_id device = nullptr;
    EXPECT_TRUE(OclQuery(clGetCommandQueueInfo, queue, CL_QUEUE_DEVICE, device));
    EXPECT_EQ(device, openCL_.devices[1]);

    // This second process ends at once. The queue must survive it, since the first process still
    // uses it, and the entry is cleared only when that one ends too.
    GpuProcess(kSecondGpu);
    EXPECT_EQ(openCL_.queues[1], queue);
    process.reset();
    EXPECT_EQ(openCL_.queues[1], nullptr);
}

// Passing the filled record back keeps its context and devices but makes new queues. The earlier
// process goes on working beside the later one, as the last comparison shows.
TEST_P(HostObjects, AFilledRecordServesTheNextInitialisation) {
    cl_context context = openCL_.context;
    const std::array<cl_device_id, 2> devices = Devices();
    const HostProcess earlier = GpuProcess();
    cl_command_queue earlierQueue = openCL_.queues[0];

    ASSERT_EQ(PavInitializeSDKWithOpenCL(&openCL_), kPavError_None);
    EXPECT_EQ(openCL_.context, context);
    ASSERT_EQ(openCL_.deviceCount, 2U);
    EXPECT_EQ(Devices(), devices);
    const HostProcess later = GpuProcess(kBothGpus);
    EXPECT_NE(openCL_.queues[0], earlierQueue);
    EXPECT_NE(openCL_.queues[1], nullptr);
    EXPECT_TRUE(Picture(later, NoiseRequest()) == Picture(earlier, NoiseRequest()));
}

TEST_P(HostObjects, TheLibraryWorksInTheHostsContextAndQueues) {
    HostRequest request = NoiseRequest();
    const Bytes expected = Picture(GpuProcess(), request);
    std::array<cl_device_id, 2> devices = Devices();
    const OclObject context = MakeContext(devices);
    // The queues stand in the opposite order to the devices. The library has to match them by the
    // device each belongs to, not by position.
    const std::array owned = {MakeQueue(context.Get(), devices[1]), MakeQueue(context.Get(), devices[0])};
    std::array queues = {owned[0].Get(), owned[1].Get()};
    tagPavOpenCLContext record = {nullptr, devices.data(), 2, context.Get(), queues.data()};
    ASSERT_EQ(PavInitializeSDKWithOpenCL(&record), kPavError_None);
    EXPECT_EQ(record.context, context.Get());

    // Empties the record, so that the count below covers just the making of the process.
    probe_->TakeCalls();
    const HostProcess process = GpuProcess(kBothGpus);
    // One retain for each device: the library holds its own reference to the queues of the host.
    EXPECT_EQ(std::ranges::count(probe_->TakeCalls(), "clRetainCommandQueue"), 2);
    const OclObject input = MakeBuffer(context.Get(), request.data);
    const OclObject output = MakeBuffer(context.Get(), BlankOutput(request));
    request.resParam.inBufferType = request.resParam.outBufferType = kPavBufferType_OpenCL;
    uint32_t written = 0;
    EXPECT_EQ(process.GetImage(request, output.Get(), expected.size(), written, input.Get()), kPavError_None);
    // A buffer belongs to the context, so the queue of either device can read it. Reading waits
    // for this queue alone, so the work on the other one must be done when GetImage returns.
    EXPECT_TRUE(ReadBuffer(queues[0], output.Get(), written) == expected);
}

TEST_P(HostObjects, AQueueOfAnotherContextOrDeviceIsRefused) {
    std::array<cl_device_id, 2> devices = Devices();
    const OclObject context = MakeContext(devices);
    const OclObject other = MakeContext(devices);
    // The first queue has the right device but a foreign context. The second has the right context
    // but belongs to device 1, and the empty entry beside it leaves device 0 without a queue.
    for (const auto& wrong : {MakeQueue(other.Get(), devices[0]), MakeQueue(context.Get(), devices[1])}) {
        std::array<cl_command_queue, 2> queues = {wrong.Get(), nullptr};
        tagPavOpenCLContext record = {nullptr, devices.data(), 2, context.Get(), queues.data()};
        // Initialisation accepts the record all the same. The mismatch comes out only when a
        // process asks for the device.
        ASSERT_EQ(PavInitializeSDKWithOpenCL(&record), kPavError_None);
        PavProcessRef ref = nullptr;
        EXPECT_EQ(PavCreateProcessRef(&ref, 0, kPavDevice_OpenCL, kFirstGpu, kPavProcessType_Develop, 0),
                  kPavError_GpuCallFailed);
    }
}

TEST_P(HostObjects, DevelopsIntoAnImage) {
    for (const uint32_t gpuMask : {kFirstGpu, kBothGpus}) {
        const HostProcess process = GpuProcess(gpuMask);
        for (const uint32_t debayer : {kPavDebayer_Standard, kPavDebayer_HighQuality}) {
            for (const bool halfHeight : {false, true}) {
                SCOPED_TRACE(testing::Message()
                             << "mask " << gpuMask << ", chain " << debayer << ", half " << halfHeight);
                HostRequest request = NoiseRequest({.imageHeight = 96, .halfHeight = halfHeight});
                request.resParam.debayerSetting = debayer;
                request.layout.samplesPerPixel = 4;
                // Comes from the same process through host memory, so that a difference can only
                // lie in the way to the image.
                const Bytes expected = Picture(process, request);

                // The image is larger than the frame, six columns wider and four rows taller. The
                // frame must start at its origin, and just the 64 x 96 pixels of the frame are
                // read back, which is 49,152 bytes.
                const OclObject image = MakeImage(kRgba16, 70, 100);
                request.resParam.outBufferType = kPavBufferType_OpenCL_Image;
                uint32_t written = 0;
                EXPECT_EQ(process.GetImage(request, image.Get(), expected.size(), written), kPavError_None);
                EXPECT_EQ(written, expected.size());
                EXPECT_TRUE(ReadImage(image.Get(), 64, 96) == expected);
            }
        }
    }
}

TEST_P(HostObjects, RefusesAnImageThatCannotTakeTheFrame) {
    HostRequest request = NoiseRequest();
    request.layout.samplesPerPixel = 4;
    request.resParam.outBufferType = kPavBufferType_OpenCL_Image;
    for (const uint32_t gpuMask : {kFirstGpu, kBothGpus}) {
        const HostProcess process = GpuProcess(gpuMask);
        // Each image fails in a single point: one column short, eight bits a channel, one row
        // short.
        for (const auto& image : {MakeImage(kRgba16, 63, 48), MakeImage({CL_RGBA, CL_UNORM_INT8}, 64, 48),
                                  MakeImage(kRgba16, 64, 47)}) {
            uint32_t written = 0;
            // The largest possible size rules out that the call fails for want of space, so the
            // refusal must come from the image itself.
            EXPECT_EQ(process.GetImage(request, image.Get(), UINT32_MAX, written),
                      kPavError_InvalidParameter);
            EXPECT_EQ(LastErrorText(),
                      "Supported format for OpenCL Image is only cl_image_format( CL_RGBA, CL_UNORM_INT16 ), "
                      "and the "
                      "image must be larger than 64x48.");
        }
    }
}

// One preparation takes the header and the settings, and after it the calls bring only buffers and
// their sizes.
TEST_P(HostObjects, DevelopsFramesInGpuMemoryAfterOnePreparation) {
    const HostProcess plain = GpuProcess();
    const HostProcess process = GpuProcess(kFirstGpu, kPavProcessType_GpuMemory);
    HostRequest first = NoiseRequest({}, kPavDataType_PAVDecompressed);
    first.resParam.inBufferType = first.resParam.outBufferType = kPavBufferType_OpenCL;
    const OclObject output = MakeBuffer(openCL_.context, BlankOutput(first));
    uint32_t size = 0;
    uint32_t written = 0;
    // Without a preparation the call is refused before the sizes of 1 matter. The output stands in
    // for the input, as nothing gets read.
    EXPECT_EQ(PavGetImageWithGpuMemory(process.Ref(), output.Get(), 1, &written, output.Get(), 1),
              kPavError_FrameNotReady);
    EXPECT_EQ(LastErrorText(), "PavPreProcessForGetImageWithGpuMemory has prepared no frame.");
    ASSERT_EQ(
        PavPreProcessForGetImageWithGpuMemory(process.Ref(), 16, 3, 0, kPavSequence_RGB, first.header.data(),
                                              first.header.size(), &first.devParam, &first.resParam, &size),
        kPavError_None);
    // Three samples of 16 bits make six bytes a pixel, 18,432 in all.
    EXPECT_EQ(size, 64U * 48 * 6);

    // The second frame is developed without a new preparation, and its different noise shows that
    // it is not the first picture again.
    for (const uint32_t seed : {1, 2}) {
        const HostRequest frame = NoiseRequest({}, kPavDataType_PAVDecompressed, seed);
        const OclObject input = MakeBuffer(openCL_.context, frame.data);
        const auto develop = [&](uint32_t outSize, uint32_t inSize) {
            return PavGetImageWithGpuMemory(process.Ref(), output.Get(), outSize, &written, input.Get(),
                                            inSize);
        };
        // Both sizes are tried one byte short, each with its own error. The full call after them
        // must still work, so a refusal may not use up the preparation.
        EXPECT_EQ(develop(size - 1, frame.data.size()), kPavError_OutOfMemory);
        EXPECT_EQ(develop(size, frame.data.size() - 1), kPavError_InvalidParameter);
        EXPECT_EQ(develop(size, frame.data.size()), kPavError_None);
        EXPECT_TRUE(ReadBuffer(openCL_.queues[0], output.Get(), written) == Picture(plain, frame));
    }
}

// Needs no process: the header and the initialised machine are enough for the answer.
TEST_P(HostObjects, TheMachineCountsAsCapable) {
    const Bytes header = NoiseRequest().header;
    uint32_t capability = 0;
    EXPECT_EQ(PavGetImageInfo(kPavFormat_MovieFrame, header.data(), header.size(), kPavInfo_GpuCapability,
                              &capability),
              kPavError_None);
    EXPECT_EQ(capability, kPavGpuCapability_Capable);
}

// Runs for OpenCL alone, as the tests call its functions directly and share its objects.
INSTANTIATE_TEST_SUITE_P(, HostObjects, testing::Values(kPavDevice_OpenCL));

}  // namespace
}  // namespace pav::test
