/*
 * Turns recorded samples into balanced linear ones that still form a mosaic, or merely limits them
 * when the frame stays in camera codes. Without a shading table the correction depends on nothing
 * but the code and its colour, so the constructor evaluates CorrectSample once for every code and
 * Run looks the results up. With shading, or with a sample beyond the tables, Run evaluates the
 * same formula sample by sample. Both ways rely on the two colours of a row alternating from the
 * run's first column. Run changes no member, and its scratch comes from the caller.
 */
#include "develop_cpu/std/preprocess.h"

#include <algorithm>

#include "core/vectorize.h"
#include "develop_cpu/common/gains.h"
#include "develop_cpu/common/row_functions.h"
#include "develop_cpu/common/saturate.h"

namespace pav {
namespace {

// Drops the fraction between the steps of the formula. The limits fit into 32 bits, so that the
// conversion to an integer cannot overflow.
float Truncate(float value) {
    constexpr int32_t kFarBeyondWhite = 1 << 30;
    return static_cast<float>(TruncateWithin(value, -kFarBeyondWhite, kFarBeyondWhite));
}

// `kByLevel`: the sample is first rescaled from its colour's reference level. `kShaded`: `shading` is not 1.
template <bool kByLevel, bool kShaded>
uint16_t CorrectSample(uint16_t sample, float shading, const SiteLevels& site, const RunLevels& run) {
    // Black is given at 14 bits, so the sample is scaled first: a 12-bit 1024 becomes 4096, and a
    // black of 512 leaves 3584.
    float value = static_cast<float>(sample) * run.depthScale - site.black;
    // The half makes the truncation round: 3000 with a reference gain of 256 and a level of 300
    // gives 2560.
    if constexpr (kByLevel) value = Truncate(value * run.referenceGain / site.level + 0.5F);
    value -= site.offset;
    if constexpr (kShaded) value = Truncate(value * shading);
    // The output's black is added last, so that no gain scales it. A value of 3584 with a gain of
    // 512 over a reference of 256 and a drScale of 1 gives 7168 above that black.
    return TruncateWithin(value * run.drScale * site.gain / run.referenceGain + kLinearBlack, 0, kMax14Bit);
}

template <bool kByLevel, bool kShaded>
void CorrectRow(const uint16_t* samples, const float* shading, RunLevels run, uint16_t* __restrict out,
                ptrdiff_t count) {
    // `shading[x]` is read even where `kShaded` is false, so it must always point to `count`
    // values.
    const auto correct = [&](ptrdiff_t x, const SiteLevels& site) {
        out[x] = CorrectSample<kByLevel, kShaded>(samples[x], shading[x], site, run);
    };
    for (ptrdiff_t pair = 0; pair < count / 2; ++pair) {
        correct(2 * pair, run.sites[0]);
        correct(2 * pair + 1, run.sites[1]);
    }
    // The last sample of an odd run has an even index, and so the first colour.
    if (count % 2 != 0) correct(count - 1, run.sites[0]);
}

// The two greens share a table.
size_t TableOf(size_t color) {
    // Blue is tested first, because the limit that sends the second green to the first one's table
    // would send blue there too.
    return color == kB ? 2 : std::min<size_t>(color, kG1);
}

uint16_t LargestRow(const uint16_t* samples, int count) {
    uint16_t largest = 0;
    for (int x = 0; x < count; ++x) largest = std::max(largest, samples[x]);
    return largest;
}

// The two colours of a run take turns.
void LookUpRow(const uint16_t* samples, const uint16_t* first, const uint16_t* second,
               uint16_t* __restrict out, ptrdiff_t count) {
    // The codes are not checked here; Run has compared the largest with the table size.
    ptrdiff_t x = 0;
    for (; x + 1 < count; x += 2) {
        out[x] = first[samples[x]];
        out[x + 1] = second[samples[x + 1]];
    }
    if (x < count) out[x] = first[samples[x]];
}

template <bool kByLevel, class... Args>
void CorrectRowShadedIf(bool shaded, const Args&... args) {
    // The choice is made once per run, which keeps the test out of the loop over the samples.
    shaded ? Vectorized<CorrectRow<kByLevel, true>>(args...)
           : Vectorized<CorrectRow<kByLevel, false>>(args...);
}

}  // namespace

float DecodeOffset(const PavDevelopBlock& block, uint32_t decodeLevel) {
    if (!block.wbPacket2Used || !block.drScaleOn) return 0;
    if (decodeLevel == kPavDecodeLevel_Quarter) return 2;
    return decodeLevel == kPavDecodeLevel_Half ? 1 : 0;
}

StdPreprocessBayer::StdPreprocessBayer(const PavFrameRecord& frame, const StdGeometry& geometry,
                                       const StdSettings& settings)
    : block_(frame.block),
      settings_(settings),
      decodeLevel_(frame.resParam.decodeLevel),
      shading_(block_.lensInfo, geometry.x.inputSize, geometry.y.inputSize, DecodeFactor(frame.resParam)) {
    // Shading varies with the position, so no table by code can hold it. Empty tables are also
    // what tells Run to use the formula.
    if (settings_.cameraCodes || block_.lensInfo.peripheralOn == kPeripheralByShadingTable) return;
    const int size = 1 << std::min<uint32_t>(block_.bitsPerSample, kLinearBits);
    // The scales are the same all over the frame, so the levels at any site serve; the loop puts
    // in the colour.
    RunLevels run = LevelsAt(0, 0);
    for (const size_t color : {kR, kG1, kB}) {
        run.sites[0] = LevelsOf(color);
        tables_[TableOf(color)] = MakeSampleTable(size, [&](int code) {
            return RescalesByLevel(block_) ? CorrectSample<true, false>(code, 1.0F, run.sites[0], run)
                                           : CorrectSample<false, false>(code, 1.0F, run.sites[0], run);
        });
    }
}

size_t StdPreprocessBayer::ColorAt(int y, int x) const {
    // Bit 0 of the pattern swaps the columns and bit 1 the rows: with pattern 1, row 3 and column
    // 2 give 2 ^ 1 = 3.
    return ((y & 1) * 2 + (x & 1)) ^ (block_.cfaPattern & 3);
}

SiteLevels StdPreprocessBayer::LevelsOf(size_t color) const {
    if (color == kG1 || color == kG2) {
        // Both greens get the same levels, on which their shared table depends. They keep an
        // offset of 0, and `wbGain` even where red and blue switch to `wbGainBase`.
        return {.black = static_cast<float>(GreenOf(block_.blackLevel)),
                .level = static_cast<float>(block_.wbLevel[kG1]),
                .gain = static_cast<float>(GreenOf(block_.wbGain))};
    }
    return {.black = static_cast<float>(block_.blackLevel[color]),
            .level = static_cast<float>(block_.wbLevel[color]),
            .offset = DecodeOffset(block_, decodeLevel_),
            .gain = static_cast<float>((RescalesByLevel(block_) ? block_.wbGainBase : block_.wbGain)[color])};
}

RunLevels StdPreprocessBayer::LevelsAt(int y, int x) const {
    // The depth is limited to 14 bits to keep the shift from going negative: 10 bits give a scale
    // of 16, and 14 or more give 1.
    return {.sites = {LevelsOf(ColorAt(y, x)), LevelsOf(ColorAt(y, x + 1))},
            .depthScale = static_cast<float>(
                1 << (kLinearBits - std::min<uint32_t>(block_.bitsPerSample, kLinearBits))),
            .drScale = block_.wbPacket2Used ? block_.drScale : 1.0F,
            .referenceGain = static_cast<float>(GreenOf(block_.shotGain))};
}

void StdPreprocessBayer::Run(const uint16_t* samples, int y, int x, std::span<float> gains,
                             std::span<uint16_t> out) const {
    const auto count = static_cast<int>(out.size());
    if (settings_.cameraCodes) {
        Vectorized<CopyLimitedRow>(samples, settings_.max, out.data(), count);
        return;
    }
    const RunLevels run = LevelsAt(y, x);
    // Only a frame stored deeper than it says has samples beyond the tables, and its runs take the formula.
    if (!tables_[0].empty() && Vectorized<LargestRow>(samples, count) < tables_[0].size()) {
        // An odd `x` starts with the other colour of the row, so the tables are chosen by position
        // and not in a fixed order.
        LookUpRow(samples, tables_[TableOf(ColorAt(y, x))].data(), tables_[TableOf(ColorAt(y, x + 1))].data(),
                  out.data(), count);
        return;
    }
    // The control points of the lens are for the high-quality chain alone.
    const bool shaded = block_.lensInfo.peripheralOn == kPeripheralByShadingTable;
    if (shaded) shading_.FillRow(y, x, gains);
    if (RescalesByLevel(block_)) {
        CorrectRowShadedIf<true>(shaded, samples, gains.data(), run, out.data(), count);
    } else {
        CorrectRowShadedIf<false>(shaded, samples, gains.data(), run, out.data(), count);
    }
}

}  // namespace pav
