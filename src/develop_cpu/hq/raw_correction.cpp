/*
 * Corrects runs of raw samples by one of several forms, chosen once from the frame's gamma,
 * debayer setting and metadata. The constructor gathers the levels, then takes tables from the
 * cache or builds them under its lock. CorrectRawMosaic afterwards only reads: it looks samples up
 * where a table exists and otherwise works the form's formula out for each sample, with its dither
 * and shading gain. A fold curve can be applied only to tables, so callers have to ask
 * FoldsCurve() whether it was.
 */
#include "develop_cpu/hq/raw_correction.h"

#include <algorithm>
#include <utility>

#include "core/vectorize.h"
#include "develop_cpu/common/builtin_tables.h"
#include "develop_cpu/common/gains.h"
#include "develop_cpu/common/row_functions.h"
#include "develop_cpu/common/saturate.h"
#include "develop_cpu/common/signal_range.h"

namespace pav {
namespace {

using ColorLevels = RawCorrection::ColorLevels;
using FrameLevels = RawCorrection::FrameLevels;

// Bounds black levels and intermediate light so that a 14-bit sample and a dither can still be
// added or subtracted without overflowing 32 bits.
constexpr int32_t kWide = 1 << 30;

FrameLevels LevelsOfFrame(const PavDevelopBlock& block) {
    // Limiting the depth keeps the shift from going negative. Samples of 12 bits give a top code
    // of 4095 and a shift of 2.
    const int bits = static_cast<int>(std::min<uint32_t>(block.bitsPerSample, kLinearBits));
    // The reference is a divisor in the formulas and in CodeTable, hence at least 1.
    const auto reference = static_cast<uint32_t>(std::max<int64_t>(GreenOf(block.shotGain), 1));
    return {static_cast<uint16_t>((1 << bits) - 1), kLinearBits - bits, reference, block.drScale};
}

ColorLevels LevelsOfColor(const PavDevelopBlock& block, size_t k) {
    const bool green = k == kG1;
    // Green goes through GreenOf for its black and gain, while its level and base gain are read
    // directly at kG1.
    const int64_t black = green ? GreenOf(block.blackLevel) : block.blackLevel[k];
    return {static_cast<int32_t>(std::clamp<int64_t>(black, -kWide, kWide)),
            static_cast<uint32_t>(green ? GreenOf(block.wbGain) : block.wbGain[k]),
            static_cast<float>(block.wbLevel[k]), static_cast<float>(block.wbGainBase[k])};
}

SampleTable CodeTable(const CurveRef& curve, const FrameLevels& frame, const ColorLevels& color) {
    return MakeSampleTable(frame.topCode + 1, [&](size_t code) {
        // The black is taken off before the gain and put back after it, so it stays in place
        // whatever the gain. With a black of 512 and a gain of twice the reference, 1512 becomes
        // 1000 * 2 + 512 = 2512. The product is formed in 64 bits because it can exceed 32.
        const int64_t balanced = int64_t{curve[code] - kLinearBlack} * color.gain / frame.reference;
        return std::clamp<int64_t>(balanced + kLinearBlack, 0, kMax14Bit);
    });
}

void DitherIndexRow(const uint16_t* samples, int x, int y, uint16_t* __restrict indices, int count) {
    // At y = 1 and column 10, a sample of 100 gives 2 * 10 + 100 = 120. Unsigned arithmetic wraps
    // at a multiple of 4096, so a large product or a negative x still gives the right remainder.
    for (int i = 0; i < count; ++i) indices[i] = (static_cast<uint32_t>(y + 1) * (x + i) + samples[i]) % 4096;
}

int32_t Shaded(int32_t value, float shading) {
    return TruncateWithin(static_cast<float>(value) * shading, -kWide, kWide);
}

// The quotient of two integers is exact enough in double precision to truncate as theirs does.
int Plain(int sample, int dither, float shading, const ColorLevels& color, bool, const FrameLevels& frame) {
    // A 12-bit sample of 1000 with a shift of 2, black 512, dither 1 and no shading gives 4000 -
    // 512 + 1 = 3489. A gain of twice the reference makes that 6978, and the output black of 512
    // brings it to 7490.
    const double light = Shaded((sample << frame.shift) - color.black + dither, shading);
    const double balanced = light * color.gain / frame.reference;
    return TruncateWithin(balanced, -kLinearBlack, kMax14Bit - kLinearBlack) + kLinearBlack;
}

int RangeScaled(int sample, int dither, float shading, const ColorLevels& color, bool,
                const FrameLevels& frame) {
    // Unlike Plain this stays in single precision, so the order of the products is part of the
    // result: regrouping them can move a value by one code.
    const auto light = static_cast<float>(Shaded((sample << frame.shift) - color.black + dither, shading));
    const float balanced =
        light * frame.drScale * static_cast<float>(color.gain) / static_cast<float>(frame.reference);
    return TruncateWithin(balanced, -kLinearBlack, kMax14Bit - kLinearBlack) + kLinearBlack;
}

// 14-bit samples come scaled by their colour's reference level, which is taken out before the dither.
int Referenced(int sample, int dither, float shading, const ColorLevels& color, bool green,
               const FrameLevels& frame) {
    const auto reference = static_cast<float>(frame.reference);
    // The added half makes the truncation round positive values to the nearest. A sample of 2512
    // with black 512, reference 300 and level 600 gives 2000 * 300 / 600 + 0.5 = 1000.5, hence
    // 1000.
    const float unscaled = static_cast<float>(sample - color.black) * reference / color.level + 0.5F;
    const int32_t shaded = Shaded(TruncateWithin(unscaled, -kWide, kWide) + dither, shading);
    const float light = static_cast<float>(shaded) * frame.drScale;
    // Green is already at its final scale here, and the other colours still need their base gain
    // relative to the reference. The black is added inside the limits, which therefore start at 0.
    return TruncateWithin((green ? light : light * color.baseGain / reference) + kLinearBlack, 0, kMax14Bit);
}

// `greenParity` is 0 when the run starts on a green site.
template <auto Formula>
void CorrectRow(uint16_t* __restrict samples, const int8_t* dither, const float* shading, ColorLevels green,
                ColorLevels other, int greenParity, FrameLevels frame, int count) {
    for (int i = 0; i < count; ++i) {
        const bool onGreen = (i & 1) == greenParity;
        // The base gain is the other colour's on green sites too, which does no harm: Referenced
        // uses it off green only, and the other formulas do not read it.
        const ColorLevels color{onGreen ? green.black : other.black, onGreen ? green.gain : other.gain,
                                onGreen ? green.level : other.level, other.baseGain};
        samples[i] = Formula(samples[i], dither[i], shading[i], color, onGreen, frame);
    }
}

// `first` and `second` are the tables of the run's two colours, from a dither of 0 on; `indices` those of
// the samples' dithers. A `kShift` of -1 takes `shift`; a constant one goes into the entry's address.
template <int kShift>
void LookUpLinearRow(uint16_t* samples, const uint16_t* indices, const int8_t* dither, const uint16_t* first,
                     const uint16_t* second, int shift, int count) {
    if constexpr (kShift >= 0) shift = kShift;
    // The entry may be as low as minus the dither's reach. The caller passes pointers moved on by
    // that reach, so a sample of 0 with a dither of -3 lands on the table's first element.
    const auto entry = [&](ptrdiff_t i) { return (ptrdiff_t{samples[i]} << shift) + dither[indices[i]]; };
    ptrdiff_t i = 0;
#pragma GCC unroll 2
    for (; i + 1 < count; i += 2) {
        samples[i] = first[entry(i)];
        samples[i + 1] = second[entry(i + 1)];
    }
    // An odd count leaves one sample over, at an even position and so of the first colour.
    if (i < count) samples[i] = first[entry(i)];
}

// By the shift; 4, 2 and 0 serve samples of 10, 12 and 14 bits.
constexpr std::array kLinearRows = {LookUpLinearRow<0>, LookUpLinearRow<1>, LookUpLinearRow<2>,
                                    LookUpLinearRow<3>, LookUpLinearRow<4>};

void LookUpLinearRowAt(int shift, uint16_t* samples, const uint16_t* indices, const int8_t* dither,
                       const uint16_t* first, const uint16_t* second, int count) {
    // Shifts from 5 on, which belong to samples of 9 bits or fewer, take the version that shifts
    // by a variable.
    const auto row = std::cmp_less(shift, kLinearRows.size()) ? kLinearRows[shift] : LookUpLinearRow<-1>;
    row(samples, indices, dither, first, second, shift, count);
}

}  // namespace

int DitherReach(const PavDevelopBlock& block) {
    // A reach of 0 makes the dither random % 1 - 0, which is no dither at all; it needs a block
    // that rescales by level.
    if (!RescalesByLevel(block) || block.wbPacketOffset == 2) return 3;
    return block.wbPacketOffset == 1 ? 1 : 0;
}

struct RawCorrection::Cache::Entry {
    TableKey key;
    Tables tables;
};

RawCorrection::Cache::Cache() = default;

RawCorrection::Cache::~Cache() = default;

RawCorrection::RawCorrection(const PavFrameRecord& frame, const RawMosaic& mosaic, Cache& cache,
                             std::span<const uint16_t> foldCurve)
    : form_(ChooseForm(frame)),
      pattern_(frame.block.cfaPattern),
      levels_(LevelsOfFrame(frame.block)),
      colors_{LevelsOfColor(frame.block, kR), LevelsOfColor(frame.block, kG1),
              LevelsOfColor(frame.block, kB)},
      shading_(frame.block.lensInfo, mosaic.Width(), mosaic.Height(), DecodeFactor(frame.resParam)),
      reach_(DitherReach(frame.block)) {
    // The curve enters the key for the code form alone, so that a new input curve does not discard
    // linear tables that never use it.
    const std::span<const uint16_t> inputCurve =
        form_ == Form::kCodes ? frame.block.inputCurve.values : std::span<const uint16_t>{};
    TableKey key{form_,
                 levels_,
                 colors_,
                 reach_,
                 shading_.IsUnity(),
                 {inputCurve.begin(), inputCurve.end()},
                 {foldCurve.begin(), foldCurve.end()}};
    // The lock is held while the tables are built, so a second correction with the same key waits
    // and shares them instead of building its own.
    const std::scoped_lock lock(cache.lock_);
    if (!cache.last_ || cache.last_->key != key) {
        Tables tables = BuildTables(key);
        cache.last_ = std::make_shared<const Cache::Entry>(Cache::Entry{std::move(key), std::move(tables)});
    }
    // This pointer shares ownership of the whole entry but points at its tables. They stay alive
    // for this correction after the cache has moved on to another frame's.
    tables_ = std::shared_ptr<const Tables>(cache.last_, &cache.last_->tables);
}

RawCorrection::Tables RawCorrection::BuildTables(const TableKey& key) const {
    Tables tables;
    if (form_ == Form::kCodes) {
        std::transform(colors_.begin(), colors_.end(), tables.codes.begin(), [&](const ColorLevels& color) {
            return CodeTable({.values = key.inputCurve}, levels_, color);
        });
    }
    // With a reach of 3, a random number of 13 gives 13 % 7 - 3 = 3, and 14 gives -3.
    std::transform(DitherTable().begin(), DitherTable().end(), tables.dither.begin(),
                   [this](int32_t random) { return random % (2 * reach_ + 1) - reach_; });
    // The rescaled form takes its dither after a rounding, so it would need a table for each dither.
    if (key.linear && form_ == Form::kPlain) Tabulate<Plain>(reach_, tables.linear);
    if (key.linear && form_ == Form::kRangeScaled) Tabulate<RangeScaled>(reach_, tables.linear);

    std::array<SampleTable, 3>& results = form_ == Form::kCodes ? tables.codes : tables.linear;
    // Without tables there is nothing to fold into, as with a fall-off gain or the referenced
    // form, and the curve remains for the caller to apply.
    tables.folded = !key.foldCurve.empty() && !results[kGreen].empty();
    if (tables.folded) {
        const std::span<const uint16_t> curve = key.foldCurve;
        for (SampleTable& table : results) {
            for (uint16_t& value : table) value = curve[std::min<size_t>(value, curve.size() - 1)];
        }
    }
    return tables;
}

template <auto Formula>
void RawCorrection::Tabulate(int reach, std::array<SampleTable, 3>& tables) const {
    // 12-bit samples with a reach of 3 have a top of 4095 << 2 = 16380 and need 16387 entries, for
    // sums from -3 to 16383.
    const int top = levels_.topCode << levels_.shift;
    for (const size_t k : {kRed, kGreen, kBlue}) {
        tables[k] = MakeSampleTable(top + 2 * reach + 1, [&](int entry) {
            const int value = entry - reach;
            // With a shading of 1 the formulas depend on the shifted sample plus the dither alone,
            // so any split of the sum will do. Entry 4004 with a reach of 3 is 4001, split at a
            // shift of 2 into sample 1000 and dither 1; below 0 and above the top, the dither
            // takes the excess.
            const int sample = std::clamp(value, 0, top) >> levels_.shift;
            return Formula(sample, value - (sample << levels_.shift), 1.0F, colors_[k], k == kGreen, levels_);
        });
    }
}

RawCorrection::Form RawCorrection::ChooseForm(const PavFrameRecord& frame) {
    const PavDevelopBlock& block = frame.block;
    if (block.gammaType != kPavGamma_Raw || frame.resParam.debayerSetting != kPavDebayer_HighQuality) {
        return Form::kNone;
    }
    if (block.metadataMode != kMetadataFull) return Form::kCodes;
    if (!block.wbPacket2Used) return Form::kPlain;
    return RescalesByLevel(block) ? Form::kReferenced : Form::kRangeScaled;
}

void RawCorrection::CorrectRawMosaic(const uint16_t* raw, int x, int y, int count, uint16_t* out) const {
    if (form_ == Form::kCodes) {
        const std::array<SampleTable, 3>& tables = tables_->codes;
        MapAlternately(tables[pattern_.ColorAt(x, y)], tables[pattern_.ColorAt(x + 1, y)], raw, out, count);
        return;
    }
    // This limit also keeps the linear look-up inside its table, whose last entry is the top code
    // with the largest dither. Form kNone ends here.
    Vectorized<CopyLimitedRow>(raw, levels_.topCode, out, count);
    if (form_ == Form::kPlain) CorrectLinear<Plain>(out, x, y, count);
    if (form_ == Form::kRangeScaled) CorrectLinear<RangeScaled>(out, x, y, count);
    if (form_ == Form::kReferenced) CorrectLinear<Referenced>(out, x, y, count);
}

template <auto Formula>
void RawCorrection::CorrectLinear(uint16_t* samples, int x, int y, int count) const {
    alignas(64) std::array<uint16_t, kRunLength> indices;
    alignas(64) std::array<int8_t, kRunLength> dither;
    alignas(64) std::array<float, kRunLength> shading;
    // The correction overwrites the samples, so the indices have to be drawn from them first.
    Vectorized<DitherIndexRow>(samples, x, y, indices.data(), count);
    const std::array<SampleTable, 3>& tables = tables_->linear;
    if (!tables[kGreen].empty()) {
        LookUpLinearRowAt(levels_.shift, samples, indices.data(), tables_->dither.data(),
                          tables[pattern_.ColorAt(x, y)].data() + reach_,
                          tables[pattern_.ColorAt(x + 1, y)].data() + reach_, count);
        return;
    }
    const std::array<int8_t, 4096>& ditherTable = tables_->dither;
#pragma GCC unroll 8
    for (int i = 0; i < count; ++i) dither[i] = ditherTable[indices[i]];
    shading_.FillRow(y, x, std::span(shading).first(count));
    // A Bayer row holds green and one other colour, so the row alone decides between red and blue,
    // and the starting column decides which of the two comes first.
    Vectorized<CorrectRow<Formula>>(samples, dither.data(), shading.data(), colors_[kGreen],
                                    colors_[pattern_.IsRedRow(y) ? kRed : kBlue],
                                    pattern_.IsGreen(x, y) ? 0 : 1, levels_, count);
}

}  // namespace pav
