/*
 * Fills the default shading table and adapts the default frame description to a variant.
 */
#include "support/frame_description.h"

#include <numeric>

namespace pav::test {

std::array<uint16_t, 256> LensDescription::RisingShadingTable() {
    std::array<uint16_t, 256> table{};
    // Entry i becomes 512 + i, so the last is 767, just under one and a half times 512.
    std::iota(table.begin(), table.end(), uint16_t{512});
    return table;
}

FrameDescription DescribeFrame(FrameVariant variant) {
    FrameDescription frame;
    frame.variant = variant;
    if (variant == FrameVariant::kLog || variant == FrameVariant::kRawCurve) frame.metadataMode = 3;
    if (variant == FrameVariant::kLog) {
        frame.gamma = FrameGamma::kOrsanLog2;
        frame.gamut = FrameGamut::kTolvan;
        frame.bitsPerSample = 10;
    }
    return frame;
}

}  // namespace pav::test
