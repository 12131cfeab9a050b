#include "develop_cpu/hq/white_balance_rgb.h"

#include <cmath>

#include "core/vectorize.h"
#include "develop_cpu/common/builtin_tables.h"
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

// A raw frame's codes to exposed linear light, and the colour matrix over it.
struct MixedLight {
    RawMix mix;
    const float* light;  // by code

    Rgb operator()(int red, int green, int blue) const {
        const auto& m = mix.matrix;
        const float r = light[red];
        const float g = light[green];
        const float b = light[blue];
        return {TruncateWithin(m[0] * r + m[1] * g + m[2] * b + kLinearBlack, 0, mix.clipLevel),
                TruncateWithin(m[3] * r + m[4] * g + m[5] * b + kLinearBlack, 0, mix.clipLevel),
                TruncateWithin(m[6] * r + m[7] * g + m[8] * b + kLinearBlack, 0, mix.clipLevel)};
    }
};

// A log frame's codes to balanced linear light.
struct BalancedLight {
    std::array<const int32_t*, 3> tables;  // by code, by kRed, kGreen and kBlue

    Rgb operator()(int red, int green, int blue) const {
        return {tables[kRed][red], tables[kGreen][green], tables[kBlue][blue]};
    }
};

// The codes' light and luma and chroma from it, in one loop, which the compiler gives the look-ups in
// vectors. Colours within the clip level give a luma within it and chroma within half of it, so nothing is
// clamped.
template <class Light>
void LightToYCbCrRow(Light light, RgbRowView<const int32_t> codes, uint16_t* __restrict luma,
                     int16_t* __restrict cb, int16_t* __restrict cr, int count) {
    for (int x = 0; x < count; ++x) {
        const Rgb c = light(codes.red[x], codes.green[x], codes.blue[x]);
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

// The light of each code above black, exposed and truncated, as the colour matrix takes it.
std::vector<float> ExposedLight(const PavFrameRecord& frame, bool linear) {
    const float exposure = ExposureFactor(frame);
    std::vector<float> light(kMax14Bit + 1);
    for (int code = 0; code <= kMax14Bit; ++code) {
        const int value = linear ? code : RawLinearisationTable()[code];
        light[code] =
            static_cast<float>(static_cast<int>(static_cast<float>(value - kLinearBlack) * exposure));
    }
    return light;
}

}  // namespace

PavHQ_WhiteBalanceRGB::PavHQ_WhiteBalanceRGB(const PavFrameRecord& frame, bool denoised)
    : raw_(frame.block.gammaType == kPavGamma_Raw),
      denoised_(denoised),
      topCode_(TopCode(frame.block)),
      mix_{frame.block.colorMatrix, ClipLevel(frame)} {
    if (raw_) {
        exposedLight_ = ExposedLight(frame, denoised);
        return;
    }
    const SampleTable tables[] = {BalanceTable(frame, PhaseGainOf(frame.block, kR)),
                                  BalanceTable(frame, MeanGreenGain(frame.block)),
                                  BalanceTable(frame, PhaseGainOf(frame.block, kB))};
    for (const size_t k : {kRed, kGreen, kBlue}) logTables_[k].assign(tables[k].begin(), tables[k].end());
}

void PavHQ_WhiteBalanceRGB::Run(PavHQProcContext& context, const Area& area) const {
    ForEachRun(area, [&](int x, int y, int count) {
        const YCbCrRow work = WorkAt(context, x, y);
        if (denoised_) {
            BalanceRun<FromColorDifferences>(work, count);
        } else {
            BalanceRun<ToRgb>(work, count);
        }
    });
}

// The codes go through a buffer that stays in the first-level cache, from which the look-ups take their
// indices.
template <auto Convert>
void PavHQ_WhiteBalanceRGB::BalanceRun(const YCbCrRow& work, int count) const {
    alignas(64) std::array<std::array<int32_t, kRunLength>, 3> codes;
    const RgbRowView<int32_t> codeRow{codes[kRed].data(), codes[kGreen].data(), codes[kBlue].data()};
    ConvertToRgb<Convert>(work.luma, work, topCode_, codeRow, count);
    if (raw_) {
        Vectorized<LightToYCbCrRow<MixedLight>>(MixedLight{mix_, exposedLight_.data()}, codeRow, work.luma,
                                                work.blue, work.red, count);
    } else {
        const BalancedLight light{logTables_[kRed].data(), logTables_[kGreen].data(),
                                  logTables_[kBlue].data()};
        Vectorized<LightToYCbCrRow<BalancedLight>>(light, codeRow, work.luma, work.blue, work.red, count);
    }
}

}  // namespace pav
