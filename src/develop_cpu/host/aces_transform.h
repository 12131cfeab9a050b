#pragma once

#include <array>
#include <cstdint>

#include "core/frame_record.h"

namespace pav {

/// How the linear codes of a developed image become scene light.
struct LinearScale {
    float black = 0;
    float range = 1;  ///< codes from black to `peak`
    float peak = 0;
};

/// `gain` is the peak of a raw frame; the two log gammas have peaks of their own.
LinearScale LinearScaleOf(uint32_t gammaType, float gain);

inline float CodeValueToLinear(uint16_t code, const LinearScale& scale) {
    return (static_cast<float>(code) - scale.black) / scale.range * scale.peak;
}

/// Camera RGB to ACES, row by row, for the frame's recorded gamut and its illuminant.
std::array<double, 9> SelectAcesInputMatrix(const PavFrameRecord& frame);

}  // namespace pav
