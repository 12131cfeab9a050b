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

/// How far the white balance lets linear light rise above 14 bits, in stops: by the exposure gain, up to two.
/// OrsanLog has no room for that.
inline double HeadroomStops(const PavDevelopBlock& block) {
    const bool lifted = block.gammaType != kPavGamma_OrsanLog && block.toneGain >= 0;
    return lifted ? std::min(static_cast<double>(block.toneGain), 2.0) : 0.0;
}

/// The headroom as a factor, in single precision as the gains that it scales.
inline float Headroom(const PavDevelopBlock& block) {
    return std::exp2(static_cast<float>(HeadroomStops(block)));
}

/// Whether linear samples are first rescaled from the reference levels of the second-layout packet.
inline bool RescalesByLevel(const PavDevelopBlock& block) {
    return block.wbPacket2Used && block.bitsPerSample == kLinearBits;
}

/// The largest value that leaves a white-balance step. Its lift is in double precision: in single precision,
/// some gains would give a level one code higher.
inline int ClipLevel(const PavFrameRecord& frame) {
    if (IsDebayeredOutput(frame)) return kMax14Bit;
    return static_cast<int>(std::exp2(HeadroomStops(frame.block)) * kMax14Bit);
}

/// The largest value that enters the tone and output curves.
inline int CurveCeiling(const PavDevelopBlock& block) {
    return block.gammaType == kPavGamma_OrsanLog ? kMax14Bit : UINT16_MAX;
}

}  // namespace pav
