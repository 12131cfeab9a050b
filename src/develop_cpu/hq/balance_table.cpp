#include "develop_cpu/hq/balance_table.h"

#include <algorithm>
#include <cmath>

#include "develop_cpu/common/builtin_tables.h"
#include "develop_cpu/common/saturate.h"
#include "develop_cpu/common/signal_range.h"

namespace pav {
namespace {

constexpr int kUnityExposure = 512;

// 14 stops already clip everything above black, and keep the products within 64 bits.
constexpr int kLargestExposure = kUnityExposure << 14;

int Linearise(const PavDevelopBlock& block, size_t code) {
    if (block.gammaType == kPavGamma_Raw) return RawLinearisationTable()[code];
    const CurveRef& curve = block.inputCurve;
    return curve ? curve[std::min(code, curve.values.size() - 1)] : static_cast<int>(code);
}

}  // namespace

PhaseGain PhaseGainOf(const PavDevelopBlock& block, size_t phase) {
    if (block.shotGain[phase] == 0) return {kUnityGain, kUnityGain};
    const int64_t exposure = TruncateWithin(std::exp2(block.toneGain) * kUnityExposure, 0, kLargestExposure);
    return {block.wbGain[phase] * exposure / kUnityExposure, block.shotGain[phase]};
}

int TopCode(const PavDevelopBlock& block) {
    return block.gammaType == kPavGamma_Raw ? kMax14Bit : kMax10Bit;
}

SampleTable BalanceTable(const PavFrameRecord& frame, const PhaseGain& phase) {
    const int black = frame.block.gammaType == kPavGamma_OrsanLog ? kOrsanLogLinearBlack : kLinearBlack;
    const int clipLevel = ClipLevel(frame);
    const PhaseGain applied = AppliesRecipe(frame) ? phase : PhaseGain{1, 1};
    return {TopCode(frame.block) + 1, [&](int code) {
                const int64_t light = Linearise(frame.block, code) - black;
                return std::clamp<int64_t>(black + light * applied.gain / applied.reference, 0, clipLevel);
            }};
}

}  // namespace pav
