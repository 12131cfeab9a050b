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

void MixRow(RawMix mix, uint16_t* __restrict red, uint16_t* __restrict green, uint16_t* __restrict blue,
            int count) {
    const auto exposed = [&](int value) {
        return static_cast<float>(static_cast<int>(static_cast<float>(value - kLinearBlack) * mix.exposure));
    };
    const auto& m = mix.matrix;
    for (int x = 0; x < count; ++x) {
        const float r = exposed(red[x]);
        const float g = exposed(green[x]);
        const float b = exposed(blue[x]);
        red[x] = TruncateWithin(m[0] * r + m[1] * g + m[2] * b + kLinearBlack, 0, mix.clipLevel);
        green[x] = TruncateWithin(m[3] * r + m[4] * g + m[5] * b + kLinearBlack, 0, mix.clipLevel);
        blue[x] = TruncateWithin(m[6] * r + m[7] * g + m[8] * b + kLinearBlack, 0, mix.clipLevel);
    }
}

// Colours within the clip level give a luma within it and chroma within half of it, so nothing is clamped.
void ToYCbCrRow(ConstRgbRow rgb, uint16_t* __restrict luma, int16_t* __restrict cb, int16_t* __restrict cr,
                int count) {
    for (int x = 0; x < count; ++x) {
        const Rgb c{rgb.red[x], rgb.green[x], rgb.blue[x]};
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
        Vectorized<ToYCbCrRow>(rgb, work.luma, work.blue, work.red, count);
    });
}

void PavHQ_WhiteBalanceRGB::Balance(const RgbRow& rgb, int count) const {
    if (raw_) {
        if (!denoised_) ApplyCurve({.values = RawLinearisationTable()}, rgb, count);
        Vectorized<MixRow>(mix_, rgb.red, rgb.green, rgb.blue, count);
    } else {
        for (const size_t k : {kRed, kGreen, kBlue}) {
            ApplyCurve({.values = logTables_[k]}, rgb.Channels()[k], count);
        }
    }
}

}  // namespace pav
