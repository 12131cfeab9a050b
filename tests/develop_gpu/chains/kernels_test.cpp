#include <sstream>

#include "develop_gpu/chains/kernel_roads.h"
#include "develop_gpu/support/device_test.h"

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
        if (road.kernels != nullptr) {
            EXPECT_EQ(probe_->TakeKernels(), KernelsOf(road, GetParam())) << road.name;
        }
        probe_->TakeKernels();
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

// What this finds, AddressSanitizer reports from the stand-in CUDA runtime.
TEST_P(KernelsTest, AnyBlockStaysInsideItsBuffers) {
    ChainRig rig(*device_);
    EXPECT_GE(RunDrawnRequests(rig, 200), 300);
}

PAV_INSTANTIATE_FOR_GPUS(KernelsTest);

}  // namespace
}  // namespace pav::test
