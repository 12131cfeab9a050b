#include "develop_cpu/hq/white_balance_rgb.h"

#include <cmath>

#include "core/vectorize.h"
#include "develop_cpu/common/builtin_tables.h"
#include "develop_cpu/common/curves_and_lut.h"
#include "develop_cpu/common/signal_range.h"
#include "develop_cpu/hq/balance_table.h"
#include "develop_cpu/hq/ycbcr.h"

namespace pav {
namespace {

using RawMix = PavHQ_WhiteBalanceRGB::RawMix;

// Keeps a 15-bit value times the exposure within an int32; far less already clips.
constexpr float kLargestExposure = 1 << 15;

Rgb FromColorDifferences(int luma, int blueLessGreen, int redLessGreen) {
    const int green = (256 * luma - 29 * blueLessGreen - 77 * redLessGreen) / 256;
    return {redLessGreen + green, green, blueLessGreen + green};
}

// The colour matrix over exposed linear light.
Rgb Mixed(const RawMix& mix, Rgb c) {
    const auto exposed = [&](int value) {
        return static_cast<float>(static_cast<int>(static_cast<float>(value - kLinearBlack) * mix.exposure));
    };
    const auto& m = mix.matrix;
    const float r = exposed(c.red);
    const float g = exposed(c.green);
    const float b = exposed(c.blue);
    return {TruncateWithin(m[0] * r + m[1] * g + m[2] * b + kLinearBlack, 0, mix.clipLevel),
            TruncateWithin(m[3] * r + m[4] * g + m[5] * b + kLinearBlack, 0, mix.clipLevel),
            TruncateWithin(m[6] * r + m[7] * g + m[8] * b + kLinearBlack, 0, mix.clipLevel)};
}

// Colours within the clip level give a luma within it and chroma within half of it, so nothing is clamped. A
// raw frame's colours are mixed on the way, `kMixed`.
template <bool kMixed>
void ToYCbCrRow(RawMix mix, ConstRgbRow rgb, uint16_t* __restrict luma, int16_t* __restrict cb,
                int16_t* __restrict cr, int count) {
    for (int x = 0; x < count; ++x) {
        Rgb c{rgb.red[x], rgb.green[x], rgb.blue[x]};
        if constexpr (kMixed) c = Mixed(mix, c);
        luma[x] = LumaOf(c);
        cb[x] = ChromaBlueOf(c);
        cr[x] = ChromaRedOf(c);
    }
}

PhaseGain MeanGreenGain(const PavDevelopBlock& block) {
    const PhaseGain first = PhaseGainOf(block, kG1);
    const PhaseGain second = PhaseGainOf(block, kG2);
    return {(first.gain + second.gain) / 2, (first.reference + second.reference) / 2};
}

float ExposureFactor(const PavFrameRecord& frame) {
    return IsDebayeredOutput(frame) ? 1.0F : Clamp(std::exp2(frame.block.toneGain), 0.0F, kLargestExposure);
}

}  // namespace

PavHQ_WhiteBalanceRGB::PavHQ_WhiteBalanceRGB(const PavFrameRecord& frame, bool denoised)
    : raw_(frame.block.gammaType == kPavGamma_Raw),
      denoised_(denoised),
      topCode_(TopCode(frame.block)),
      mix_{frame.block.colorMatrix, ExposureFactor(frame), ClipLevel(frame)} {
    if (raw_) return;
    logTables_ = {BalanceTable(frame, PhaseGainOf(frame.block, kR)),
                  BalanceTable(frame, MeanGreenGain(frame.block)),
                  BalanceTable(frame, PhaseGainOf(frame.block, kB))};
}

void PavHQ_WhiteBalanceRGB::Run(PavHQProcContext& context, const Area& area) const {
    alignas(64) std::array<std::array<uint16_t, kRunLength>, 3> scratch;
    const RgbRow rgb{scratch[kRed].data(), scratch[kGreen].data(), scratch[kBlue].data()};
    ForEachRun(area, [&](int x, int y, int count) {
        const YCbCrRow work = WorkAt(context, x, y);
        if (denoised_) {
            ConvertToRgb<FromColorDifferences>(work.luma, work, topCode_, rgb, count);
        } else {
            ConvertToRgb<ToRgb>(work.luma, work, topCode_, rgb, count);
        }
        Balance(rgb, count);
        if (raw_) {
            Vectorized<ToYCbCrRow<true>>(mix_, rgb, work.luma, work.blue, work.red, count);
        } else {
            Vectorized<ToYCbCrRow<false>>(mix_, rgb, work.luma, work.blue, work.red, count);
        }
    });
}

void PavHQ_WhiteBalanceRGB::Balance(const RgbRow& rgb, int count) const {
    if (raw_) {
        if (!denoised_) ApplyCurve({.values = RawLinearisationTable()}, rgb, count);
    } else {
        for (const size_t k : {kRed, kGreen, kBlue}) {
            ApplyCurve({.values = logTables_[k]}, rgb.Channels()[k], count);
        }
    }
}

}  // namespace pav
