/*
 * Picks the linear scale for a gamma type, and the matrix into ACES for a frame by its gamma,
 * colour space and illuminant.
 */
#include "develop_cpu/host/aces_transform.h"

#include <algorithm>

#include "core/aces_matrices.h"
#include "develop_cpu/common/signal_range.h"

namespace pav {
namespace {

bool IsTungsten(const PavFrameRecord& frame) {
    const uint32_t chosen = frame.devParam.acesIDT;
    // An explicit choice of D55 or tungsten wins. Any other value leaves it to the colour
    // temperature, where a latched one takes precedence over the block's.
    if (chosen == kPavAcesIDT_D55 || chosen == kPavAcesIDT_Tungsten) return chosen == kPavAcesIDT_Tungsten;
    return AcesIlluminantFor(frame.latchedColorTemp.value_or(frame.block.colorTempValue)) ==
           kPavAcesIDT_Tungsten;
}

const AcesMatrices& MatricesOf(const PavDevelopBlock& block) {
    // The colour space counts only for OrsanLog frames; there, any space but the two named ones
    // gets the BT.709 matrices.
    if (block.gammaType != kPavGamma_OrsanLog || block.colorSpace == kPavColorSpace_TolvanGamut) {
        return kTolvanGamutToAces;
    }
    return block.colorSpace == kPavColorSpace_Mirel ? kMirelToAces : kBT709ToAces;
}

}  // namespace

LinearScale LinearScaleOf(uint32_t gammaType, float gain) {
    switch (gammaType) {
    case kPavGamma_OrsanLog: return {.black = kOrsanLogLinearBlack, .range = 15296, .peak = 8.009F};
    case kPavGamma_OrsanLog2: return {.black = kLinearBlack, .range = 7680, .peak = 8};
    // Only here does the caller's gain matter; the two log curves have fixed peaks.
    default: return {.black = kLinearBlack, .range = 15872, .peak = gain};
    }
}

std::array<double, 9> SelectAcesInputMatrix(const PavFrameRecord& frame) {
    const AcesMatrices& matrices = MatricesOf(frame.block);
    const std::array<float, 9>& chosen = IsTungsten(frame) ? matrices.tungsten : matrices.d55;
    std::array<double, 9> matrix{};
    std::copy(chosen.begin(), chosen.end(), matrix.begin());
    return matrix;
}

}  // namespace pav
