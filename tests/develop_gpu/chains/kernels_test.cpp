#include <limits>
#include <sstream>

#include "develop_cpu/cpu_developer.h"
#include "develop_gpu/chains/chain_requests.h"
#include "develop_gpu/chains/kernel_records.h"
#include "develop_gpu/chains/kernel_roads.h"
#include "develop_gpu/support/device_test.h"
#include "develop_gpu/support/noise_request.h"

namespace pav::test {
namespace {

using KernelsTest = DeviceTest;

// Keeps one side of each "CUDA name|OpenCL name"; a side may be empty.
std::vector<std::string> KernelsOf(const KernelRoad& road, uint32_t kind) {
    std::vector<std::string> names;
    std::istringstream list(road.kernels);
    for (std::string name; list >> name;) {
        const size_t bar = name.find('|');
        if (bar != std::string::npos)
            name = kind == kPavDevice_CUDA ? name.substr(0, bar) : name.substr(bar + 1);
        if (!name.empty()) names.push_back(name);
    }
    return names;
}

TEST_P(KernelsTest, EachRoadLaunchesItsKernelsInOrder) {
    ChainRig rig(*device_);
    for (const KernelRoad& road : KernelRoads()) {
        EXPECT_EQ(rig.Run(road.request, {.edit = road.edit}), kPavError_None) << road.name;
        const std::vector<std::string> launched = probe_->TakeKernels();
        if (road.kernels == nullptr) continue;
        EXPECT_EQ(launched, KernelsOf(road, GetParam())) << road.name;
    }
}

TEST_P(KernelsTest, UnknownDataTypesLaunchNothing) {
    ChainRig rig(*device_);
    for (const KernelRoad& road : KernelRoads()) {
        const auto undeveloped = [](PavFrameRecord& frame) { frame.resParam.outDataType = kPavDataType_TEV; };
        EXPECT_EQ(rig.Run(road.request, {.edit = undeveloped}), kPavError_InvalidParameter) << road.name;
    }
    EXPECT_TRUE(probe_->TakeKernels().empty());
}

// Preparation never asks for these two, but the kernels can do them. At 14 bits this frame has no dither.
TEST_P(KernelsTest, ControlPointsAndTwelveBitsGiveTheBytesOfTheCpu) {
    FrameDescription frame = DescribeFrame(FrameVariant::kSecondPacket);
    frame.bitsPerSample = 14;
    frame.imageWidth = 62;
    HostRequest request = NoiseRequest(frame);
    request.resParam.debayerSetting = kPavDebayer_HighQuality;
    request.layout = {12, 3, 0, kPavSequence_RGB12Packed};
    const auto edit = [](PavFrameRecord& record) {
        record.block.hostOutput = false;
        record.block.lensInfo = {.peripheralOn = kPeripheralByControlPoints,
                                 .pixelPitch = 0.05F,
                                 .peripheralCount = 3,
                                 .peripheralValue = {8191, 7000, 5000},
                                 .peripheralRadius = {50, 200, 300},
                                 .peripheralGain = 0.8F};
    };
    ChainRig rig(*device_);
    ASSERT_EQ(rig.Run(request, {.edit = edit}), kPavError_None);

    Bytes expected(OutputBytes(rig.Frame()));
    LazyBuffer unused(1);
    ASSERT_EQ(CpuDeveloper().DevelopToOutput(rig.Frame(), request.data, unused, unused, expected),
              kPavError_None);
    EXPECT_TRUE(rig.Output() == expected);
}

// Half-height rows lie too far apart for their gradients to be compared: no threshold may change pass 1.
TEST_P(KernelsTest, TheHalfHeightGreenEstimateFollowsNoDirection) {
    constexpr kernel::Extent kSize = {16, 16};
    std::vector<uint16_t> stripes(kSize.width * kSize.height);
    for (size_t i = 0; i < stripes.size(); ++i) {
        stripes[i] = (i % kSize.width % 4 < 2 ? 9000 : 1500) + 40 * (i / kSize.width);
    }
    DeviceBuffer mosaic;
    DeviceBuffer green;
    ASSERT_EQ(mosaic.Assign(*device_, std::as_bytes(std::span(stripes))), kPavError_None);
    ASSERT_EQ(green.Ensure(*device_, sizeof(uint16_t) * stripes.size()), kPavError_None);
    const auto estimate = [&](const char* name, int threshold) {
        const kernel::DemosaicParams params = {.size = kSize, .threshold = threshold, .laplacianDivisor = 4};
        EXPECT_EQ(device_->Launch(GpuProgram::kHighQuality, name, kernel::Everywhere(kSize), mosaic.Memory(),
                                  DeviceMemory{}, green.Memory(), params),
                  kPavError_None);
        std::vector<uint16_t> estimated(stripes.size());
        EXPECT_EQ(device_->Download(std::as_writable_bytes(std::span(estimated)), green.Memory()),
                  kPavError_None);
        return estimated;
    };
    EXPECT_EQ(estimate("processHQ_itp1_41", 2), estimate("processHQ_itp1_41", 1 << 20));
    EXPECT_NE(estimate("processHQ_itp1", 2), estimate("processHQ_itp1", 1 << 20));
}

// Preparation vouches for the geometry and the tables, but takes these numbers as the file gives them.
void MakeWild(PavFrameRecord& frame, float wild) {
    tagLensCorrectionInfo& lens = frame.block.lensInfo;
    lens.peripheralOn = kPeripheralByControlPoints;
    lens.peripheralCount = lens.chromaticCount = UINT32_MAX;
    lens.peripheralGain = lens.chromaticScale = lens.distortionScale = wild;
    if (wild > 0) lens.pixelPitch = wild;
    frame.block.colorMatrix.fill(wild);
    frame.block.drScale = wild;
    frame.block.wbGain.fill(UINT32_MAX);
    frame.block.shotGain.fill(1);
}

// AddressSanitizer watches the kernels in the stand-in CUDA runtime.
TEST_P(KernelsTest, AnyBlockStaysInsideItsBuffers) {
    constexpr std::array kWild = {std::numeric_limits<float>::quiet_NaN(),
                                  std::numeric_limits<float>::infinity(), -1e30F};
    constexpr uint32_t kDraws = 150;
    ChainRig rig(*device_);
    for (const PavDebayerSetting chain : {kPavDebayer_Standard, kPavDebayer_HighQuality}) {
        uint32_t developed = 0;
        for (uint32_t seed = 0; seed < kDraws; ++seed) {
            RigSetup setup = {.shares = seed % 3 == 0 ? 2 : 1};
            if (seed % 4 == 0) {
                setup.edit = [&](PavFrameRecord& frame) { MakeWild(frame, kWild[seed / 12 % kWild.size()]); };
            }
            const DrawnRequest drawn = DrawRequest(chain, seed);
            const PavError result = rig.Run(drawn.request, setup);
            EXPECT_TRUE(result == kPavError_None || result == kPavError_InvalidParameter) << drawn.Describe();
            developed += result == kPavError_None ? 1 : 0;
        }
        EXPECT_GE(developed, kDraws * 3 / 4);
    }
}

PAV_INSTANTIATE_FOR_GPUS(KernelsTest);

}  // namespace
}  // namespace pav::test
