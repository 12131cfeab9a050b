#pragma once

#include <array>
#include <cstdint>

#include "support/frame_description.h"

// The runs of values that both frame kinds carry alike. Each kind's writer puts them in its own places.

namespace pav::test {

/// The 24 measured values of either white-balance packet. They put the sensor's locus through the frame's
/// `referenceGains`, at 3200 K and 5600 K.
std::array<int16_t, 24> MeasuredPoints(const FrameDescription& frame);

/// The nine red and then the nine blue gains of the second-layout packet: the locus that the first layout
/// implies, so that a frame balances alike with either.
std::array<int16_t, 18> ReferenceLocusGains();

/// The values of the lens packet, in order.
std::array<uint16_t, 401> LensPacketValues(const LensDescription& lens);

}  // namespace pav::test
