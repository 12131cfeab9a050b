#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "container/records/white_balance_packets.h"

namespace pav {

/// Row by row.
using ColorMatrix = std::array<float, 9>;

/// A matrix that is stored in fixed point: an entry is (value - `zero`) / `one`.
template <class Integer>
ColorMatrix MatrixFromFixedPoint(const std::array<Integer, 9>& values, int64_t zero, float one) {
    ColorMatrix matrix;
    for (size_t i = 0; i < matrix.size(); ++i) matrix[i] = static_cast<float>(values[i] - zero) / one;
    return matrix;
}

/// What stands for 1.0 in the matrices that frames are developed with.
inline constexpr float kMatrixOne = 2048;

/// The whole matrix of a kVariantRawCodes frame, from the correction for its individual sensor.
ColorMatrix RawCodesMatrix(const ColorMatrix& individual);

/// The camera's matrix, followed by the packet's saturation, chroma gains and hue terms, times `scale`.
ColorMatrix BuildColorAdjustMatrix(uint32_t modelCode, const WhiteBalancePacket& packet, float scale);

}  // namespace pav
