/*
 * Turns interpolated rows into finished or packable colour, one row at a time. `Configure` works
 * out per-code tables, the matrix step and the closing curves for a frame; the const calls then
 * only read them, which is what lets threads share the object. Raw frames go through the matrix,
 * fed by tables for camera codes or by plain black subtraction for linear samples. Log frames take
 * one table per channel and no matrix. The curves follow in both cases, and the last of them can
 * be left to the caller.
 */
#include "develop_cpu/std/color.h"

#include <algorithm>
#include <cmath>

#include "core/vectorize.h"
#include "develop_cpu/common/gains.h"
#include "develop_cpu/common/saturate.h"

namespace pav {
namespace {

using ChannelGains = std::array<int64_t, 3>;

ChannelGains ByChannel(const Gains& gains) {
    return {gains[kR], GreenOf(gains), gains[kB]};
}

// The exposure is applied to each green before the two are averaged, and the halving drops an odd
// unit.
ChannelGains ExposedGains(const PavDevelopBlock& block) {
    return {ExposedGain(block, kR), (ExposedGain(block, kG1) + ExposedGain(block, kG2)) / 2,
            ExposedGain(block, kB)};
}

// Multiplies before it divides, so that the ratio of the gains keeps its fraction: 1000 at gain 3
// against 2 gives 1500. A reference of 0 counts as 1, which avoids a division by zero.
int64_t Balance(int64_t aboveBlack, int64_t gain, int64_t reference) {
    return aboveBlack * gain / std::max<int64_t>(reference, 1);
}

// Fills each channel's table with `entry(channel, code)`.
template <class Tables, class Entry>
void Tabulate(Tables& tables, const StdSettings& settings, const Entry& entry) {
    for (size_t channel = 0; channel < tables.size(); ++channel) {
        // Every code from 0 to `max` gets an entry, and no look-up checks its index, so samples
        // have to be held to `max` before they get here.
        tables[channel].resize(settings.max + 1);
        for (int code = 0; code <= settings.max; ++code) tables[channel][code] = entry(channel, code);
    }
}

void TabulateRawCodes(std::array<std::vector<float>, 3>& tables, const PavDevelopBlock& block,
                      const StdSettings& settings, const ChannelGains& gains, int64_t ceiling) {
    Tabulate(tables, settings, [&](size_t channel, int code) {
        const int64_t linear = block.inputCurve[code];
        // Only the top is capped. Values below black stay negative, so that noise around black
        // goes through the matrix evenly and is not cut off on one side.
        return std::min(Balance(linear - kLinearBlack, gains[channel], GreenOf(block.shotGain)), ceiling);
    });
}

// The green's detail, given to the three colours of a pixel.
struct WithDetail {
    // Holds row pointers and settings by value, so it can be handed to the row loops as a source
    // of pixels. The result is held to `max`, which keeps it a valid index for the code tables.
    InterpolatedRow in;
    int bias;
    int gain;
    int max;

    std::array<uint16_t, 3> operator()(ptrdiff_t x) const {
        // The gain counts in 32nds: a sharp green 100 above the smooth one, with no bias and a
        // gain of 16, adds 50 to each colour. Adding the same amount to all three leaves their
        // differences alone, short of the clamp.
        const int detail = ((in.sharpGreen[x] - bias - in.smooth.green[x]) * gain) >> 5;
        return {static_cast<uint16_t>(Clamp(in.smooth.red[x] + detail, 0, max)),
                static_cast<uint16_t>(Clamp(in.smooth.green[x] + detail, 0, max)),
                static_cast<uint16_t>(Clamp(in.smooth.blue[x] + detail, 0, max))};
    }
};

// The pixels of a row that a pass rewrites.
struct InPlace {
    const uint16_t* red;
    const uint16_t* green;
    const uint16_t* blue;

    std::array<uint16_t, 3> operator()(ptrdiff_t x) const { return {red[x], green[x], blue[x]}; }
};

void DetailRow(WithDetail detail, uint16_t* __restrict red, uint16_t* __restrict green,
               uint16_t* __restrict blue, int count) {
    for (int x = 0; x < count; ++x) {
        const std::array<uint16_t, 3> rgb = detail(x);
        red[x] = rgb[0];
        green[x] = rgb[1];
        blue[x] = rgb[2];
    }
}

struct AboveBlack {
    float operator()(size_t, uint16_t sample) const { return static_cast<float>(sample - kLinearBlack); }
};

struct ByTable {
    std::array<const float*, 3> tables;

    float operator()(size_t channel, uint16_t code) const { return tables[channel][code]; }
};

// `Source` gives the pixels to go through the matrix, which may be those that it overwrites.
template <class Linear, class Source>
void MatrixRow(Linear linear, Source source, MatrixStep step, uint16_t* __restrict red,
               uint16_t* __restrict green, uint16_t* __restrict blue, int count) {
    const std::array<float, 9>& m = step.matrix;
    PAV_INDEPENDENT_ROUNDS
    for (int x = 0; x < count; ++x) {
        // All three samples are read before one is written, because the source may be the very
        // pixels that this round overwrites.
        const std::array<uint16_t, 3> rgb = source(x);
        const float r = linear(0, rgb[0]) * step.exposure;
        const float g = linear(1, rgb[1]) * step.exposure;
        const float b = linear(2, rgb[2]) * step.exposure;
        // Both kinds of `linear` give values above black, so black is added back after the matrix
        // and before the clamp.
        red[x] = TruncateWithin(m[0] * r + m[1] * g + m[2] * b + kLinearBlack, 0, step.ceiling);
        green[x] = TruncateWithin(m[3] * r + m[4] * g + m[5] * b + kLinearBlack, 0, step.ceiling);
        blue[x] = TruncateWithin(m[6] * r + m[7] * g + m[8] * b + kLinearBlack, 0, step.ceiling);
    }
}

WithDetail DetailOf(const InterpolatedRow& in, const StdSettings& settings) {
    return {in, settings.sharpGreenBias, settings.detailGain, settings.max};
}

}  // namespace

void StdColorDetail(const InterpolatedRow& in, const StdSettings& settings, const RgbRow& out, int count) {
    Vectorized<DetailRow>(DetailOf(in, settings), out.red, out.green, out.blue, count);
}

void StdColor::Configure(const PavFrameRecord& frame, const StdSettings& settings, const StdChainPlan& plan) {
    raw_ = IsRawTransfer(frame);
    cameraCodes_ = settings.cameraCodes;
    // Naming only the matrix puts exposure and ceiling back to their defaults. Together with the
    // two resets below, this keeps a reconfigured object from carrying over the last frame's
    // recipe, which `LastCurve` would otherwise prefer to the pack curve.
    matrixStep_ = {.matrix = frame.block.colorMatrix};
    packCurve_ = {};
    curvesAndLut_.reset();
    if (plan.pack) {
        StdPack(frame.block, settings);
    } else {
        StdRecipe(frame, settings);
    }
}

// Linear samples were balanced before the demosaic, so only camera codes meet the gains here.
void StdColor::StdRecipe(const PavFrameRecord& frame, const StdSettings& settings) {
    const PavDevelopBlock& block = frame.block;
    const int ceiling = ClipLevel(frame);
    curvesAndLut_.emplace(block, frame.devParam.outGamma);
    if (raw_) {
        // The tone gain is in stops: 1 doubles the linear values, -1 halves them.
        matrixStep_.exposure = static_cast<float>(std::exp2(double{block.toneGain}));
        matrixStep_.ceiling = ceiling;
        if (cameraCodes_) TabulateRawCodes(rawTables_, block, settings, ByChannel(block.wbGain), ceiling);
        return;
    }
    // A log frame was balanced in the camera, so its gains count against those of the shot.
    const int black = LinearBlack(block);
    const ChannelGains gains = ExposedGains(block);
    const ChannelGains shot = ByChannel(block.shotGain);
    Tabulate(logTables_, settings, [&](size_t channel, int code) {
        const int64_t linear = block.inputCurve[code];
        // A shot gain of 0 leaves its channel as recorded, as it does in the other chains.
        const bool unity = shot[channel] == 0;
        // With black at 1000, a linear value of 3000, a gain of 3 and a shot gain of 2, the
        // balanced part is 3000 and the entry 4000. With a shot gain of 0 the entry is the linear
        // value itself, within the clamp.
        const int64_t balanced =
            unity ? linear - black : Balance(linear - black, gains[channel], shot[channel]);
        return Clamp<int64_t>(black + balanced, 0, ceiling);
    });
}

void StdColor::StdPack(const PavDevelopBlock& block, const StdSettings& settings) {
    if (!raw_) {
        // Moves the code to the top of 16 bits: with 12 bits, 4095 becomes 65520.
        Tabulate(logTables_, settings, [&](size_t, int code) { return code << (16 - settings.bits); });
        return;
    }
    // The shot's gains are measured against their own green, so a green gain above 0 cancels out
    // and only red and blue are scaled. Exposure stays at 1 here.
    if (cameraCodes_) TabulateRawCodes(rawTables_, block, settings, ByChannel(block.shotGain), kMax14Bit);
    packCurve_ = block.toneCurve;
}

void StdColor::Apply(const RgbRow& row, int count) const {
    ApplyMatrixOrTables(InPlace{row.red, row.green, row.blue}, row, count);
    ApplyCurves(row, count, false);
}

// The matrix takes the detailed pixels as they come, without a pass of their own.
void StdColor::ApplyWithDetail(const InterpolatedRow& in, const StdSettings& settings, const RgbRow& out,
                               int count, bool leaveLastCurve) const {
    // A log frame needs the detailed pixels stored first, because its tables work in place on
    // `out` and ignore the source. The raw path computes detail and matrix in one loop.
    if (raw_) {
        ApplyMatrixOrTables(DetailOf(in, settings), out, count);
    } else {
        StdColorDetail(in, settings, out, count);
        ApplyMatrixOrTables(InPlace{out.red, out.green, out.blue}, out, count);
    }
    ApplyCurves(out, count, leaveLastCurve);
}

CurveRef StdColor::LastCurve() const {
    // At most one of the two is set: `StdRecipe` fills the first and `StdPack`, for raw frames,
    // the second. Packed log frames have neither, so the result is empty.
    return curvesAndLut_ ? curvesAndLut_->LastCurve() : packCurve_;
}

template <class Source>
void StdColor::ApplyMatrixOrTables(const Source& source, const RgbRow& out, int count) const {
    if (!raw_) {
        for (size_t channel = 0; channel < logTables_.size(); ++channel) {
            ApplyCurve({.values = logTables_[channel]}, out.Channels()[channel], count);
        }
    } else if (cameraCodes_) {
        // The pointers last until the next `Configure`, which may move the tables, so they are
        // taken anew for each row.
        const ByTable linear = {{rawTables_[0].data(), rawTables_[1].data(), rawTables_[2].data()}};
        Vectorized<MatrixRow<ByTable, Source>>(linear, source, matrixStep_, out.red, out.green, out.blue,
                                               count);
    } else {
        Vectorized<MatrixRow<AboveBlack, Source>>(AboveBlack{}, source, matrixStep_, out.red, out.green,
                                                  out.blue, count);
    }
}

void StdColor::ApplyCurves(const RgbRow& row, int count, bool leaveLastCurve) const {
    if (curvesAndLut_) {
        curvesAndLut_->Apply(row, count, leaveLastCurve);
    } else if (packCurve_ && !leaveLastCurve) {
        // The pack curve is the only curve of its path, so leaving the last one to the caller
        // skips it altogether.
        ApplyCurve(packCurve_, row, count);
    }
}

}  // namespace pav
