/*
 * Runs whole chains and single kernels on a GPU device and checks what they launch and what they
 * write. The tests of the roads compare the probe's record of launches with the lists of
 * KernelRoads. The tests of single kernels upload a small pattern, launch one kernel by name and
 * compare the download with values worked out on the host or with a second launch. The others run
 * a ChainRig and look at its output, its frame record or its result code. GetParam gives the kind
 * of device, which decides the side of a kernel name that counts.
 */
#include <limits>
#include <sstream>

#include "develop_cpu/common/builtin_tables.h"
#include "develop_cpu/cpu_developer.h"
#include "develop_cpu/hq/recipe_process.h"
#include "develop_gpu/chains/chain_requests.h"
#include "develop_gpu/chains/hq_params.h"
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
    // The list must not be null here, since a string cannot be built from a null pointer. The
    // caller skips such roads first.
    std::istringstream list(road.kernels);
    for (std::string name; list >> name;) {
        const size_t bar = name.find('|');
        // From "processF|processFG16" CUDA keeps processF and any other kind processFG16. From
        // "|processHQ_Dist" CUDA keeps an empty name, which the next check drops, so it does not
        // stand in the list as a launch.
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
        // The names are taken before the check for null, or the kernels of a road without a list
        // would be counted with those of the next road.
        const std::vector<std::string> launched = probe_->TakeKernels();
        if (road.kernels == nullptr) continue;
        EXPECT_EQ(launched, KernelsOf(road, GetParam())) << road.name;
    }
}

TEST_P(KernelsTest, UnknownDataTypesLaunchNothing) {
    ChainRig rig(*device_);
    for (const KernelRoad& road : KernelRoads()) {
        // The edit changes the type in the frame record, while the request itself stays as the
        // road has it.
        const auto undeveloped = [](PavFrameRecord& frame) { frame.resParam.outDataType = kPavDataType_TEV; };
        EXPECT_EQ(rig.Run(road.request, {.edit = undeveloped}), kPavError_InvalidParameter) << road.name;
    }
    // One look after the loop is enough: nothing has taken the record in between, so a launch by
    // any of the roads would still be in it.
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
        // With this flag off the kernels write the packed 12 bits themselves instead of leaving
        // that to the host.
        record.block.hostOutput = false;
        // The assignment replaces the whole lens record, so members not named here get their
        // defaults and keep nothing from preparation. The count of 3 must match the values and
        // radii given.
        record.block.lensInfo = {.peripheralOn = kPeripheralByControlPoints,
                                 .pixelPitch = 0.05F,
                                 .peripheralCount = 3,
                                 .peripheralValue = {8191, 7000, 5000},
                                 .peripheralRadius = {50, 200, 300},
                                 .peripheralGain = 0.8F};
    };
    ChainRig rig(*device_);
    ASSERT_EQ(rig.Run(request, {.edit = edit}), kPavError_None);

    // The CPU develops the very record that the rig ran, edit included, so Frame() has to be read
    // after Run.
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
    // Columns go in pairs, two bright and two dark, and each row adds 40. Row 2, column 5 is 9000
    // + 80 = 9080. Samples two columns apart differ by 7500 but samples two rows apart by 80, so a
    // kernel that compares gradients has a clear direction to find.
    for (size_t i = 0; i < stripes.size(); ++i) {
        stripes[i] = (i % kSize.width % 4 < 2 ? 9000 : 1500) + 40 * (i / kSize.width);
    }
    DeviceBuffer mosaic;
    DeviceBuffer green;
    ASSERT_EQ(mosaic.Assign(*device_, std::as_bytes(std::span(stripes))), kPavError_None);
    ASSERT_EQ(green.Ensure(*device_, sizeof(uint16_t) * stripes.size()), kPavError_None);
    // Both launches of a comparison write to the same green buffer. That works because each result
    // is downloaded into a vector of its own before the next launch.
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
    // A threshold of 1 << 20 lies far above any difference of two 16-bit samples, whereas 2 lies
    // far below the differences in this pattern.
    EXPECT_EQ(estimate("processHQ_itp1_41", 2), estimate("processHQ_itp1_41", 1 << 20));
    // The control: the same pattern and thresholds must change the result of the full-height
    // kernel. Otherwise the equality above would show nothing.
    EXPECT_NE(estimate("processHQ_itp1", 2), estimate("processHQ_itp1", 1 << 20));
}

// The GPU's dither has an index of its own: (the sample's first input word + (row + 1) x column) mod 4096,
// with rows counted in the plane of the whole crop. Without shading and gains a sample is code - black +
// dither + 512.
TEST_P(KernelsTest, TheLinearFetchDithersByItsOwnIndex) {
    constexpr int kWidth = 8;
    constexpr int kRows = 3;
    constexpr int kBlack = 100;
    const auto& random = DitherTable();
    std::vector<uint16_t> codes(kWidth * 8);
    // The product and the remainder come before the sum, so codes run from 1000 to 9999: the first
    // three are 1000, 8919 and 7838. They stay above the black level and below maxCode, and the
    // expected results, at most 9999 - 100 + 3 + 512 = 10414, fit into 16 bits.
    for (size_t n = 0; n < codes.size(); ++n) codes[n] = static_cast<uint16_t>(1000 + 7919 * n % 9000);
    DeviceBuffer in;
    DeviceBuffer table;
    DeviceBuffer out;
    ASSERT_EQ(in.Assign(*device_, std::as_bytes(std::span(codes))), kPavError_None);
    ASSERT_EQ(table.Assign(*device_, std::as_bytes(std::span(random))), kPavError_None);
    ASSERT_EQ(out.Ensure(*device_, sizeof(uint16_t) * kWidth * kRows), kPavError_None);

    const kernel::SensorParams sensor = {
        .black = {kBlack, kBlack, kBlack}, .gain = {1, 1, 1}, .reference = 1, .rangeScale = 1};
    // Starting at row 0 alone could not tell rows of the crop from rows of the launched part.
    // Starting at row 5 can, and its three rows end at row 7, the last one in the buffer.
    for (const int firstRow : {0, 5}) {
        const kernel::FetchParams params = {
            .raw = {.rowLength = kWidth,
                    .packedBits = 16,
                    .maxCode = 16383,
                    .readout = {0, 0, kWidth, 8},
                    .bytes = static_cast<unsigned>(sizeof(uint16_t) * codes.size())},
            .plane = {0, firstRow, kWidth, kRows},
            .firstRow = firstRow};
        ASSERT_EQ(
            device_->Launch(GpuProgram::kHighQuality, "correctWB_DS1", kernel::Everywhere({kWidth, kRows}),
                            in.Memory(), DeviceMemory{}, table.Memory(), out.Memory(), params, sensor, 3),
            kPavError_None);
        std::vector<uint16_t> fetched(kWidth * kRows);
        ASSERT_EQ(device_->Download(std::as_writable_bytes(std::span(fetched)), out.Memory()),
                  kPavError_None);
        for (int row = 0; row < kRows; ++row) {
            for (int column = 0; column < kWidth; ++column) {
                const size_t n = (firstRow + row) * kWidth + column;
                // Two neighbouring samples share an input word, with the even one in the low half.
                // Samples 4 and 5 both use codes[4] | codes[5] << 16.
                const uint32_t word = codes[n & ~size_t{1}] | uint32_t{codes[n | 1]} << 16;
                // The high half of the word is a multiple of 65536 and so vanishes modulo 4096:
                // only the even sample and the position count. In row 0, column 1 the index is
                // 1000 + 1 * 1 = 1001.
                const uint32_t index = (word + (firstRow + row + 1) * column) % random.size();
                const int dither = random[index] % 7 - 3;
                EXPECT_EQ(fetched[row * kWidth + column], codes[n] - kBlack + dither + 512)
                    << "row " << firstRow + row << ", column " << column;
            }
        }
    }
}

// The GPU takes the exposure out of its edge signals after their sums, not from each sample before them.
TEST_P(KernelsTest, TheEdgeSignalsAreDividedByTheEdgeGainAfterTheirSums) {
    constexpr kernel::Extent kSize = {8, 6};
    constexpr float kGain = 1.5F;
    // A pixel has four values. Only the first is filled with luma, and the other three stay zero.
    std::vector<uint16_t> image(4 * kSize.width * kSize.height);
    const auto luma = [&](int x, int y) { return 1000 + 37 * ((7 * x + 3 * y) % 11); };
    for (int y = 0; y < kSize.height; ++y) {
        for (int x = 0; x < kSize.width; ++x)
            image[4 * (y * kSize.width + x)] = static_cast<uint16_t>(luma(x, y));
    }
    DeviceBuffer in;
    DeviceBuffer out;
    ASSERT_EQ(in.Assign(*device_, std::as_bytes(std::span(image))), kPavError_None);
    ASSERT_EQ(out.Ensure(*device_, sizeof(uint16_t) * image.size()), kPavError_None);
    ASSERT_EQ(device_->Launch(GpuProgram::kHighQuality, "processHQ_DE_1", kernel::Everywhere(kSize),
                              in.Memory(), out.Memory(), kSize, kGain),
              kPavError_None);
    std::vector<int16_t> edges(image.size());
    ASSERT_EQ(device_->Download(std::as_writable_bytes(std::span(edges)), out.Memory()), kPavError_None);
    // The cast cuts toward zero on both sides: 1333 / 1.5 gives 888, and -37 / 1.5 gives -24.
    // Rounding or flooring would miss the kernel's values.
    const auto divided = [](int value) { return static_cast<int>(static_cast<float>(value) / kGain); };
    // The sums reach two samples to each side, so the outer two rows and columns are left out. Of
    // the 8 by 6 image this checks columns 2 to 5 in rows 2 and 3.
    for (int y = 2; y + 2 < kSize.height; ++y) {
        for (int x = 2; x + 2 < kSize.width; ++x) {
            const int c = luma(x, y);
            const int rowSum =
                luma(x - 2, y) + luma(x + 2, y) + 4 * (luma(x - 1, y) + luma(x + 1, y)) + 6 * c;
            const int columnSum =
                luma(x, y - 2) + luma(x, y + 2) + 4 * (luma(x, y - 1) + luma(x, y + 1)) + 6 * c;
            // This is zero on an even slope. At (2, 2) it is 2 * 1333 - 1074 - 1185 = 407, and 271
            // after the division. The weights of the two sums add up to 16, hence their division
            // by 16.
            const int curvature = 2 * c - luma(x - 1, y) - luma(x + 1, y);
            const int16_t* element = &edges[4 * (y * kSize.width + x)];
            EXPECT_EQ(
                std::vector(element, element + 4),
                (std::vector<int16_t>{
                    static_cast<int16_t>(divided(c)), static_cast<int16_t>(divided(rowSum / 16)),
                    static_cast<int16_t>(divided(columnSum / 16)), static_cast<int16_t>(divided(curvature))}))
                << x << ", " << y;
        }
    }
}

// Where the tone curve has no shadow span, the GPU's darkening detail keeps all of its gain.
TEST_P(KernelsTest, DarkeningDetailKeepsItsGainWhereTheShadowsHaveNoSpan) {
    HostRequest request = NoiseRequest(DescribeFrame(FrameVariant::kRawCurve));
    request.resParam.debayerSetting = kPavDebayer_HighQuality;
    request.devParam.detailLevel = 5;
    request.devParam.outGamma = kPavGamma_BT2100PQ;
    ChainRig rig(*device_);
    ASSERT_EQ(rig.Run(request), kPavError_None);
    // The premise of the test: with a span other than zero the gains below would belong to another
    // case.
    ASSERT_EQ(ShadowSpan(rig.Frame().block, kPavGamma_BT2100PQ), 0);
    const kernel::ShadowParams shadows = HqOutputParamsOf(rig.Frame()).shadows;
    EXPECT_EQ(std::vector(std::begin(shadows.gains), std::end(shadows.gains)),
              (std::vector{1.0F, 1.0F, 1.0F, 1.0F}));
}

// Preparation vouches for the geometry and the tables, but takes these numbers as the file gives them.
void MakeWild(PavFrameRecord& frame, float wild) {
    tagLensCorrectionInfo& lens = frame.block.lensInfo;
    lens.peripheralOn = kPeripheralByControlPoints;
    // Far more points than the lens record holds, so a kernel that took these counts as loop
    // bounds would read past its arrays.
    lens.peripheralCount = lens.chromaticCount = UINT32_MAX;
    lens.peripheralGain = lens.chromaticScale = lens.distortionScale = wild;
    // Comparisons with NaN are false, so of the three wild numbers only infinity gets here. With
    // NaN and -1e30 the pitch stays as it was.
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
                // The wild frames are seeds 0, 4, 8 and so on, and the value changes every 12
                // seeds: 0, 4 and 8 get NaN, 12, 16 and 20 infinity. Twelve is the common multiple
                // of 3 and 4, so each value meets both one share and two.
                setup.edit = [&](PavFrameRecord& frame) { MakeWild(frame, kWild[seed / 12 % kWild.size()]); };
            }
            const DrawnRequest drawn = DrawRequest(chain, seed);
            const PavError result = rig.Run(drawn.request, setup);
            EXPECT_TRUE(result == kPavError_None || result == kPavError_InvalidParameter) << drawn.Describe();
            developed += result == kPavError_None ? 1 : 0;
        }
        // Refusals count as valid results above, so without this floor a chain that refused
        // everything would pass. At least 150 * 3 / 4 = 112 draws must develop, which leaves room
        // for 38 refusals, as many as there are wild seeds.
        EXPECT_GE(developed, kDraws * 3 / 4);
    }
}

PAV_INSTANTIATE_FOR_GPUS(KernelsTest);

}  // namespace
}  // namespace pav::test
