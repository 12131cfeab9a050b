#pragma once

#include <vector>

#include "develop_gpu/chains/chain_rig.h"

namespace pav::test {

/// One way through a chain, for a small frame and 16-bit output.
struct KernelRoad {
    const char* name;
    HostRequest request;
    /// In their order, as "CUDA name|OpenCL name" where the two differ. Null when another test knows them.
    const char* kernels;
    std::function<void(PavFrameRecord&)> edit;
};

/// Between them they launch every kernel of the three programs, at one depth. A new kernel needs a road here.
std::vector<KernelRoad> KernelRoads();

}  // namespace pav::test
