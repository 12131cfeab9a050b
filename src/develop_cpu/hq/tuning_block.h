#pragma once

#include <array>
#include <cstdint>

#include "core/develop_block.h"

namespace pav {

using EdgeKernel = std::array<int32_t, 7>;
using LevelTable = std::array<int32_t, 11>;  ///< by a level from 0 to 10

/// The adjustable values of the high-quality chain for one frame. A tuning library may write anything here.
struct PavHQTuningBlock {
    /// `interpGain` and `edgeGain` leave a signal as it is at this value.
    static constexpr int32_t kUnityFilterGain = 32;

    int32_t halfHeightFlag = 0;             ///< 0: edge-directed demosaic; 1, 2: fixed kernels in flat parts
    int32_t interpLevel = 512;              ///< the gradient difference at which one direction wins outright
    int32_t interpGain = kUnityFilterGain;  ///< weight of vertical gradients
    int32_t edgeGain = kUnityFilterGain;    ///< weight of vertical detail
    int32_t resizeMode = 0;                 ///< 2: rows are stretched before the white balance, 0: after it
    int32_t interpWeight = 1024;            ///< sharpness of the final green; 1024 is 1
    int32_t interpMode = 1;                 ///< asked of the tuning library, read by no step
    int32_t yuvMode = 0;                    ///< likewise
    int32_t medianMode = 0;                 ///< 1: 3 x 3, 2: 5 x 5, otherwise no median
    int32_t medianOn = 1;                   ///< 0: no plane, 2: luma too, otherwise chroma alone
    int32_t detailLevel = 0;                ///< picks from level tables 0 and 1
    int32_t edgeLevel = 5;                  ///< picks from level tables 2 to 8
    int32_t edgeCurve = 2;                  ///< picks from level table 9
    int32_t edgeParamA = 48;                ///< gain of the detail signal; 32 is 1
    int32_t edgeParamB = 800;               ///< limit of the detail signal
    std::array<EdgeKernel, 8> kernels{};
    std::array<LevelTable, 10> levelTables{};
};

/// The built-in values for a frame.
PavHQTuningBlock BuildHQParamContext(const PavDevelopBlock& block, uint32_t nrMode);

/// Lets the tuning library, when one is loaded, overwrite what it wants.
void ApplyHQParamOverrides(PavHQTuningBlock& tuning);

/// Arithmetic on tuning values wraps around instead of overflowing.
constexpr int32_t WrappingProduct(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b));
}

template <class... Terms>
constexpr int32_t WrappingSum(Terms... terms) {
    return static_cast<int32_t>((... + static_cast<uint32_t>(terms)));
}

}  // namespace pav
