/*
 * Builds the lookup table that takes a recorded code through linearisation, white balance about
 * black and clipping, with the gain for it coming from `PhaseGainOf`.
 */
#include "develop_cpu/hq/balance_table.h"

#include <algorithm>

#include "develop_cpu/common/builtin_tables.h"
#include "develop_cpu/common/gains.h"
#include "develop_cpu/common/signal_range.h"

namespace pav {
namespace {

int Linearise(const PavDevelopBlock& block, size_t code) {
    if (block.gammaType == kPavGamma_Raw) return RawLinearisationTable()[code];
    return block.inputCurve ? block.inputCurve[code] : static_cast<int>(code);
}

}  // namespace

PhaseGain PhaseGainOf(const PavDevelopBlock& block, size_t phase) {
    // The shot gain becomes the divisor in `BalanceTable`, so 0 must not get through.
    if (block.shotGain[phase] == 0) return {kUnityGain, kUnityGain};
    return {ExposedGain(block, phase), block.shotGain[phase]};
}

int TopCode(const PavDevelopBlock& block) {
    return block.gammaType == kPavGamma_Raw ? kMax14Bit : kMax10Bit;
}

SampleTable BalanceTable(const PavFrameRecord& frame, const PhaseGain& phase) {
    const int black = LinearBlack(frame.block);
    const int clipLevel = ClipLevel(frame);
    const PhaseGain applied = IsDebayeredOutput(frame) ? PhaseGain{1, 1} : phase;
    return MakeSampleTable(TopCode(frame.block) + 1, [&](int code) {
        // Light below black is negative and is scaled too: with black 100 and a gain of 3 / 2,
        // linear 150 becomes 175 and 80 becomes 70. Multiplying before dividing keeps the fraction
        // of the gain.
        const int64_t light = Linearise(frame.block, code) - black;
        return std::clamp<int64_t>(black + light * applied.gain / applied.reference, 0, clipLevel);
    });
}

}  // namespace pav
