// Runs on Oclgrind, which interprets the kernels and logs every invalid access and every data race.

#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>

#include "develop_cpu/hq/lapnr/nr_cases.h"
#include "develop_gpu/chains/kernel_records.h"
#include "develop_gpu/chains/kernel_roads.h"
#include "develop_gpu/chains/noise_reduction.h"
#include "develop_gpu/opencl/ocl_device.h"
#include "develop_gpu/support/test_gpus.h"
#include "platform/paths.h"

namespace pav::test {
namespace {

// Sets up OpenCL itself instead of using DeviceTest, because the tests need the state behind the
// device to ask for kernel names and to create images.
class OclgrindTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(std::getenv("OCLGRIND_LOG"), nullptr) << "CTest sets up the environment for this program.";
        probe_ = &OfferGpus(kPavDevice_OpenCL, {TestGpu{}});
        const OclApi api = OpenOclApi().value();
        OclDeviceList platforms;
        ASSERT_EQ(OclGetDeviceList(api, nullptr, platforms), kPavError_None);
        const OclDeviceRecord& device = platforms.at(0).devices.at(0);
        // On any other device the log would stay empty, and the tests that expect no findings
        // would pass without having checked anything.
        ASSERT_EQ(device.name, "Oclgrind Simulator");
        state_ = std::make_shared<PavOclState>(api, platforms[0]);
        ASSERT_EQ(state_->OclSetup(nullptr, PavGetModulePath("oclgrind")), kPavError_None);
        ASSERT_EQ(OclSetupContext(state_, device.id, device_), kPavError_None);
    }

    // Each context starts the log anew.
    static std::string Findings() {
        std::ostringstream text;
        // Reads the whole log at each call, so findings add up over a test. An empty log gives an
        // empty string, which the tests compare with.
        text << std::ifstream(std::getenv("OCLGRIND_LOG")).rdbuf();
        return text.str();
    }

    std::set<std::string> AllKernels() const {
        std::set<std::string> kernels;
        for (size_t program = 0; program < kGpuProgramCount; ++program) {
            // OpenCL returns the names as one text separated by semicolons. The set joins the
            // programs, and a name found in two of them counts once.
            std::array<char, 4096> names{};
            EXPECT_TRUE(OclQuery(state_->Api().clGetProgramInfo,
                                 state_->Program(static_cast<GpuProgram>(program)), CL_PROGRAM_KERNEL_NAMES,
                                 names));
            std::istringstream list(names.data());
            for (std::string name; std::getline(list, name, ';');) kernels.insert(name);
        }
        return kernels;
    }

    OclObject<cl_mem> CreateImage(size_t width, size_t height) const {
        const cl_image_format format = {CL_RGBA, CL_UNORM_INT16};
        // Members not given are zero. The row pitch has to be, because no host memory is passed.
        const cl_image_desc shape = {CL_MEM_OBJECT_IMAGE2D, width, height};
        return {clCreateImage(state_->Context(), CL_MEM_WRITE_ONLY, &format, &shape, nullptr, nullptr),
                state_->Api().clReleaseMemObject};
    }

    GpuProbe* probe_ = nullptr;
    std::shared_ptr<PavOclState> state_;
    std::unique_ptr<GpuDevice> device_;
};

// Preparation leaves 12 bits to the host on OpenCL; the kernels can do them all the same.
RigSetup PackedAs(const KernelRoad& road, const OutputLayout& layout) {
    // The edit keeps a reference to the road, which must therefore outlive the run, but a copy of
    // the layout. The road's own edit goes first, so that it cannot undo the settings below.
    return {.edit = [&road, layout](PavFrameRecord& frame) {
        if (road.edit) road.edit(frame);
        frame.layout = layout;
        frame.outWidth = frame.block.validRect.width;
        frame.outHeight = frame.block.validRect.height;
        frame.block.hostResize = frame.block.hostOutput = false;
    }};
}

TEST_F(OclgrindTest, EveryKernelRunsWithoutAnInvalidAccessOrARace) {
    constexpr std::array<OutputLayout, 3> kOtherDepths = {{{8, 3, 0, kPavSequence_BGR},
                                                           {10, 3, 0, kPavSequence_RGB10Dpx},
                                                           {12, 3, 0, kPavSequence_RGB12Packed}}};
    const OclObject<cl_mem> image = CreateImage(16, 16);
    ChainRig rig(*device_);
    std::set<std::string> launched;
    for (const KernelRoad& road : KernelRoads()) {
        SCOPED_TRACE(road.name);
        EXPECT_EQ(rig.Run(road.request, {.edit = road.edit}), kPavError_None);
        const std::vector<std::string> kernels = probe_->TakeKernels();
        // A road that launched nothing has no last kernel, and back() must not be called on an
        // empty list.
        ASSERT_FALSE(kernels.empty());
        // This has to be asked before the insertion, which would make it false for every road. On
        // OpenCL "plain" is the first to end in processFG16 and goes on to the other depths and
        // the image; "RGB input" ends in it too and skips them.
        const bool packsAnew = !launched.contains(kernels.back());
        launched.insert(kernels.begin(), kernels.end());
        if (!packsAnew) continue;

        for (const OutputLayout& layout : kOtherDepths) {
            EXPECT_EQ(rig.Run(road.request, PackedAs(road, layout)), kPavError_None);
        }
        EXPECT_EQ(rig.Run(road.request, {.edit = road.edit, .image = {image.Get()}}), kPavError_None);
        // Gathers the kernels of the three other depths and of the image together, as nothing was
        // taken since the first run.
        for (const std::string& kernel : probe_->TakeKernels()) launched.insert(kernel);
    }
    // Equality works in both directions: a kernel that no road reaches fails the test just as an
    // unknown name does.
    EXPECT_EQ(launched, AllKernels());
    EXPECT_EQ(Findings(), "");
}

// A single cell, odd sizes, and all seven levels.
TEST_F(OclgrindTest, NoiseReductionHasNeitherWithArbitraryWords) {
    const NrSet set = WildSets().back();
    for (const kernel::Extent size : {kernel::Extent{2, 2}, {7, 5}, {66, 64}}) {
        // Samples may take the full 16 bits here. The plane is made anew for each size, so an
        // access past a small mosaic does not land in memory left from a larger one.
        const NrMosaic mosaic = PatchyMosaic(size.width, size.height, UINT16_MAX);
        PavGpuBuffers buffers;
        DeviceBuffer plane;
        ASSERT_EQ(plane.Assign(*device_, std::as_bytes(std::span(mosaic.samples))), kPavError_None);
        EXPECT_EQ(RunKrtNR(*device_, buffers, plane.Memory(), size, set), kPavError_None);
    }
    EXPECT_EQ(Findings(), "");
}

TEST_F(OclgrindTest, BothFaultsWouldBeFound) {
    DeviceBuffer buffer;
    // Room for 4 by 4 pixels of four 16-bit values, 128 bytes in all.
    ASSERT_EQ(buffer.Ensure(*device_, 4 * 4 * 8), kPavError_None);
    const auto median = [&](kernel::Extent size) {
        return device_->Launch(GpuProgram::kHighQuality, "processHQ_nr33", Everywhere(size), buffer.Memory(),
                               buffer.Memory(), size);
    };
    // Source and target are the same buffer, so work items read neighbours that others are
    // writing. The size fits, so a race is the one finding expected.
    ASSERT_EQ(median({4, 4}), kPavError_None);
    EXPECT_NE(Findings().find("data race"), std::string::npos);
    EXPECT_EQ(Findings().find("Invalid"), std::string::npos);
    // A fifth row needs 160 bytes and is written past the end of the 128. This launch must come
    // second: the log keeps its findings, and the check above expects no invalid access yet.
    ASSERT_EQ(median({4, 5}), kPavError_None);
    EXPECT_NE(Findings().find("Invalid write"), std::string::npos);
}

}  // namespace
}  // namespace pav::test
