#include "develop_gpu/support/gpu_test.h"
#include "develop_gpu/support/noise_request.h"

namespace pav::test {
namespace {

using Sizes = std::vector<uint64_t>;

class DeviceMemoryTest : public GpuTest {
protected:
    // Those since the last call that are larger than any table.
    Sizes TakeLargeAllocations() const {
        Sizes sizes = probe_->TakeAllocations();
        std::erase_if(sizes, [](uint64_t size) { return size < 1'000'000; });
        return sizes;
    }

    // The work buffer, pair A and pair B.
    static Sizes BuffersOfClass(uint64_t size) {
        const uint64_t plane = size / (OnCuda() ? 4 : 2);
        return {size, plane, plane, size, size};
    }

    static HostRequest CornerOf(const FrameDescription& frame) {
        HostRequest request = NoiseRequest(frame);
        request.resParam.crop = {frame.imageWidth - 32U, frame.imageHeight - 16U, 32, 16};
        return request;
    }
};

TEST_P(DeviceMemoryTest, AReferenceMakesTheBuffersOfItsSizeClass) {
    GpuProcess(kFirstGpu, kPavProcessType_Develop, kPavSizeClass_5K);
    EXPECT_EQ(TakeLargeAllocations(), BuffersOfClass(96'000'000));

    GpuProcess(kFirstGpu, kPavProcessType_GpuMemory, kPavSizeClass_6K);
    const Sizes all = BuffersOfClass(154'000'000);
    EXPECT_EQ(TakeLargeAllocations(), Sizes(all.begin() + 1, all.end()));

    GpuProcess(kFirstGpu, kPavProcessType_Develop, 5);
    EXPECT_EQ(TakeLargeAllocations(), Sizes());
}

TEST_P(DeviceMemoryTest, BuffersGrowByClassAndNeverShrink) {
    const HostProcess process = GpuProcess();
    const std::pair<uint16_t, Sizes> steps[] = {
        {4270, BuffersOfClass(74'000'000)},  {100, {}},  {4272, BuffersOfClass(96'000'000)},
        {8192, BuffersOfClass(288'000'000)}, {5472, {}},
    };
    for (const auto& [frameWidth, allocations] : steps) {
        Picture(process, CornerOf({.imageWidth = static_cast<uint16_t>(frameWidth - 16)}));
        EXPECT_EQ(TakeLargeAllocations(), allocations) << frameWidth;
    }
}

// Its rows are those of the smallest class, which has room for 9,250,000 pixels. The buffers are made before
// the first kernel, which is made to fail, since so large a frame takes long without a GPU.
TEST_P(DeviceMemoryTest, BuffersHoldATallFrame) {
    const FrameDescription frame = {.imageWidth = 1160, .imageHeight = 8000};
    const uint64_t imagePixels = uint64_t{frame.imageWidth} * frame.imageHeight;
    const uint64_t framePixels = uint64_t{frame.MosaicWidth()} * frame.StoredHeight();
    HostRequest request = MakeRequest(frame, std::vector<uint16_t>(framePixels));
    request.layout.samplesPerPixel = 4;
    Bytes output = BlankOutput(request);

    for (const uint32_t debayer : {kPavDebayer_Standard, kPavDebayer_HighQuality}) {
        const HostProcess process = GpuProcess(kFirstGpu, kPavProcessType_Develop, kPavSizeClass_4K);
        TakeLargeAllocations();
        probe_->FailCall(OnCuda() ? "cudaLaunchKernel" : "clEnqueueNDRangeKernel");
        request.resParam.debayerSetting = debayer;
        uint32_t written = 0;
        EXPECT_EQ(process.GetImage(request, output.data(), output.size(), written), kPavError_Internal);

        // OpenCL's pair A is large enough as it is.
        const Sizes sizes = TakeLargeAllocations();
        ASSERT_EQ(sizes.size(), OnCuda() ? 5U : 3U);
        EXPECT_EQ(sizes.front(), imagePixels * 8);
        EXPECT_GT(sizes[1], imagePixels * 2);
        EXPECT_GT(sizes.back(), imagePixels * 8);
    }
}

PAV_INSTANTIATE_FOR_GPUS(DeviceMemoryTest);

}  // namespace
}  // namespace pav::test
