#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "core/frame_record.h"
#include "develop_cpu/common/frame_traits.h"

namespace pav {

inline constexpr int kMax10Bit = 1023;
inline constexpr int kMax14Bit = 16383;

/// The depth of linear light between the steps.
inline constexpr int kLinearBits = 14;

/// Where black lies in linear light: for frames recorded in OrsanLog, and for all others.
inline constexpr int kOrsanLogLinearBlack = 1024;
inline constexpr int kLinearBlack = 512;

inline int LinearBlack(const PavDevelopBlock& block) {
    return block.gammaType == kPavGamma_OrsanLog ? kOrsanLogLinearBlack : kLinearBlack;
}

/// How far the white balance lets linear light rise above 14 bits: by the exposure gain, up to two stops.
/// OrsanLog has no room for that.
inline float Headroom(const PavDevelopBlock& block) {
    const bool lifted = block.gammaType != kPavGamma_OrsanLog && block.toneGain >= 0;
    return lifted ? std::exp2(std::min(block.toneGain, 2.0F)) : 1.0F;
}

/// Whether linear samples are first rescaled from the reference levels of the second-layout packet.
inline bool RescalesByLevel(const PavDevelopBlock& block) {
    return block.wbPacket2Used && block.bitsPerSample == kLinearBits;
}

/// The largest value that leaves a white-balance step.
inline int ClipLevel(const PavFrameRecord& frame) {
    return IsDebayeredOutput(frame) ? kMax14Bit : static_cast<int>(Headroom(frame.block) * kMax14Bit);
}

/// The largest value that enters the tone and output curves.
inline int CurveCeiling(const PavDevelopBlock& block) {
    return block.gammaType == kPavGamma_OrsanLog ? kMax14Bit : UINT16_MAX;
}

}  // namespace pav
