#pragma once

#include <cstdint>

#include "support/sdk_host.h"

namespace pav::test {

/// `MakeRequest` for a frame of noise, in which a row or a sample that goes astray cannot hide. The input may
/// be RGB too.
HostRequest NoiseRequest(const FrameDescription& frame = {},
                         PavDataType inDataType = kPavDataType_PAVDecompressed, uint32_t seed = 1);

/// The bytes of an output that were not written.
inline constexpr uint8_t kUntouched = 0xEE;

/// Room for any picture of the request.
Bytes BlankOutput(const HostRequest& request);

/// What one call writes to a blank output; the test fails if the call does.
Bytes Picture(const HostProcess& process, const HostRequest& request);

}  // namespace pav::test
