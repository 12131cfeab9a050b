#pragma once

#include <cstdint>
#include <vector>

#include "develop_cpu/cpu_developer.h"
#include "support/host_request.h"
#include "support/scene.h"

namespace pav::test {

/// 16-bit RGB.
using Samples = std::vector<uint16_t>;

/// Asks the high-quality chain for a scene with noise on every sample, of about a tenth of middle grey.
HostRequest NoisyRequest(const FrameDescription& frame, const Scene& scene);

/// Prepares the request, and then sets the mode that validation took away. Throws when it is refused.
PavFrameRecord RecordWithMode(const HostRequest& request, uint32_t nrMode,
                              uint32_t deviceKind = kPavDevice_CPU);

/// `picture` has room for the frame.
PavError DevelopInto(CpuDeveloper& developer, const PavFrameRecord& frame, Samples& picture);

/// Throws when the developer fails.
Samples DevelopWithMode(CpuDeveloper& developer, const HostRequest& request, uint32_t nrMode);

}  // namespace pav::test
