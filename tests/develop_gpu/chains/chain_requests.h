#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "support/output_layouts.h"
#include "support/sdk_host.h"

namespace pav::test {

/// A lens whose fall-off, fringes and distortion amount to several pixels within a frame of the default size.
LensDescription StrongLens();

/// A small frame of noise and what is asked of it.
struct DrawnRequest {
    FrameDescription frame;
    HostRequest request;

    bool IsDistorted() const { return frame.metadataMode == 0 && frame.lens.distortion.on; }

    /// For a failure's message.
    std::string Describe() const;
};

/// Draws the frame's kind and geometry, the crop (from 2 x 2 up), the scale, the input and output types, the
/// layout and the colour settings. A few of the requests are refused.
DrawnRequest DrawRequest(PavDebayerSetting chain, uint32_t seed);

/// Sends drawn requests to both and expects the same results. `adjust` takes from a request what the two
/// differ in on purpose, or says that this cannot be done.
void ExpectSameBytes(const HostProcess& process, const HostProcess& reference, PavDebayerSetting chain,
                     const std::function<bool(DrawnRequest&)>& adjust = nullptr);

}  // namespace pav::test
