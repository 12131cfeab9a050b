#include "develop_cpu/hq/white_balance_rgb.h"

#include <algorithm>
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

// Pixels per round: few enough for the codes and the light of a round to stay in the first-level cache.
constexpr int kRound = 256;

template <class Value>
using RoundPlanes = std::array<std::array<Value, kRound>, 3>;

template <class Value>
RgbRowView<Value> RowOf(RoundPlanes<Value>& planes) {
    return {planes[kRed].data(), planes[kGreen].data(), planes[kBlue].data()};
}

Rgb FromColorDifferences(int luma, int blueLessGreen, int redLessGreen) {
    const int green = (256 * luma - 29 * blueLessGreen - 77 * redLessGreen) / 256;
    return {redLessGreen + green, green, blueLessGreen + green};
}

// The scalar part of a round: a look-up for each sample, with nothing else to do between. `out` may be
// `codes`.
template <class Entry, class Value>
void LookUp(const Entry* table, const int32_t* codes, Value* out, int count) {
#pragma GCC unroll 8
    for (int x = 0; x < count; ++x) out[x] = table[codes[x]];
}

// The colour matrix over exposed linear light, then luma and chroma.
void MixedToYCbCrRow(RawMix mix, RgbRowView<const float> light, uint16_t* __restrict luma,
                     int16_t* __restrict cb, int16_t* __restrict cr, int count) {
    const auto& m = mix.matrix;
    for (int x = 0; x < count; ++x) {
        const float r = light.red[x];
        const float g = light.green[x];
        const float b = light.blue[x];
        const Rgb c{TruncateWithin(m[0] * r + m[1] * g + m[2] * b + kLinearBlack, 0, mix.clipLevel),
                    TruncateWithin(m[3] * r + m[4] * g + m[5] * b + kLinearBlack, 0, mix.clipLevel),
                    TruncateWithin(m[6] * r + m[7] * g + m[8] * b + kLinearBlack, 0, mix.clipLevel)};
        luma[x] = LumaOf(c);
        cb[x] = ChromaBlueOf(c);
        cr[x] = ChromaRedOf(c);
    }
}

// Colours within the clip level give a luma within it and chroma within half of it, so nothing is clamped.
void ToYCbCrRow(RgbRowView<const int32_t> rgb, uint16_t* __restrict luma, int16_t* __restrict cb,
                int16_t* __restrict cr, int count) {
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
    logTables_ = {BalanceTable(frame, PhaseGainOf(frame.block, kR)),
                  BalanceTable(frame, MeanGreenGain(frame.block)),
                  BalanceTable(frame, PhaseGainOf(frame.block, kB))};
}

void PavHQ_WhiteBalanceRGB::Run(PavHQProcContext& context, const Area& area) const {
    ForEachRun(area, [&](int x, int y, int count) {
        const YCbCrRow work = WorkAt(context, x, y);
        for (int done = 0; done < count; done += kRound) {
            const int round = std::min(kRound, count - done);
            if (denoised_) {
                BalanceRound<FromColorDifferences>(work.luma + done, work.blue + done, work.red + done,
                                                   round);
            } else {
                BalanceRound<ToRgb>(work.luma + done, work.blue + done, work.red + done, round);
            }
        }
    });
}

// Codes, light and the way back go round by round through three small buffers.
template <auto Convert>
void PavHQ_WhiteBalanceRGB::BalanceRound(uint16_t* luma, int16_t* cb, int16_t* cr, int count) const {
    alignas(64) RoundPlanes<int32_t> codes;
    const RgbRowView<int32_t> codeRow = RowOf(codes);
    ConvertToRgb<Convert>(luma, {luma, cb, cr}, topCode_, codeRow, count);
    if (raw_) {
        alignas(64) RoundPlanes<float> light;
        for (const size_t k : {kRed, kGreen, kBlue})
            LookUp(exposedLight_.data(), codes[k].data(), light[k].data(), count);
        Vectorized<MixedToYCbCrRow>(mix_, RowOf(light), luma, cb, cr, count);
    } else {
        for (const size_t k : {kRed, kGreen, kBlue})
            LookUp(logTables_[k].data(), codes[k].data(), codes[k].data(), count);
        Vectorized<ToYCbCrRow>(codeRow, luma, cb, cr, count);
    }
}

}  // namespace pav
