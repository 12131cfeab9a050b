#pragma once

#include <functional>

#include "develop_gpu/chains/chain.h"
#include "support/host_request.h"

namespace pav::test {

/// How a request is run.
struct RigSetup {
    int shares = 1;
    /// Changes each share's record after its preparation, to reach what validation would not let through.
    std::function<void(PavFrameRecord&)> edit;
    /// An OpenCL image that takes the picture in place of a buffer.
    DeviceMemory image;
};

/// Runs the chains in buffers that have not a byte to spare, and with no tables but the frame's, so that a
/// checker sees every stray access.
class ChainRig {
public:
    explicit ChainRig(GpuDevice& device) : device_(device) {}

    /// Gives the first failure of the validation, the preparation or a chain.
    PavError Run(const HostRequest& request, const RigSetup& setup = {});

    /// The record of the last share, and what the chain wrote to its buffer.
    const PavFrameRecord& Frame() const { return frame_; }
    const Bytes& Output() const { return output_; }

private:
    PavError RunShare(const PavFrameRecord& frame, DeviceMemory image);

    GpuDevice& device_;
    PavFrameRecord frame_;
    Bytes output_;
};

}  // namespace pav::test
