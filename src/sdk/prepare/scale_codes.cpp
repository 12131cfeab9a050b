/*
 * Translates `downscale` words into scale and crop modes, and scale modes into sizes, divisors and
 * frame guides. SplitDownscale comes first: the other lookups, apart from IsKnownDownscale, expect
 * the scaleMode it returns and not the caller's word. Everything rests on constant tables searched
 * by code, so a new mode is added as a row. A scale mode belongs in either the relative or the
 * fixed table, and the lookups give a neutral answer for a code they do not hold.
 */
#include "sdk/prepare/scale_codes.h"

#include "core/develop_block.h"
#include "sdk/prepare/codes.h"

namespace pav {
namespace {

// outputDivisor is the total reduction and bayerDivisor the part done on the mosaic. A quarter
// scale (4, 1) leaves a factor of 4 for after development, while Bayer4 (4, 4) leaves none. The
// first must therefore be a multiple of the second.
struct RelativeScale {
    uint32_t code;
    uint32_t outputDivisor;
    uint32_t bayerDivisor;
};

constexpr auto kRelativeScales = std::to_array<RelativeScale>({
    {kPavDownscaleNone, 1, 1},
    {kPavDownscaleHalf, 2, 1},
    {kPavDownscaleQuarter, 4, 1},
    {kPavDownscaleEighth, 8, 1},
    {kPavDownscaleBayer2, 2, 2},
    {kPavDownscaleBayer4, 4, 4},
});

struct FixedScale {
    uint32_t code;
    ImageSize size;
};

constexpr auto kFixedScales = std::to_array<FixedScale>({
    {kPavDownscale1920x1080, {1920, 1080}}, {kPavDownscale720x480, {720, 480}},
    {kPavDownscale3840x2160, {3840, 2160}}, {kPavDownscale4096x2160, {4096, 2160}},
    {kPavDownscale2048x1080, {2048, 1080}}, {kPavDownscale1024x540, {1024, 540}},
    {kPavDownscale512x270, {512, 270}},     {kPavDownscale960x540, {960, 540}},
    {kPavDownscale480x270, {480, 270}},     {kPavDownscale2880x2160, {2880, 2160}},
    {kPavDownscale1440x1080, {1440, 1080}}, {kPavDownscale720x540, {720, 540}},
    {kPavDownscale360x270, {360, 270}},     {kPavDownscale5760x2160, {5760, 2160}},
    {kPavDownscale2880x1080, {2880, 1080}}, {kPavDownscale1440x540, {1440, 540}},
    {kPavDownscale720x270, {720, 270}},     {kPavDownscale5446x2160, {5446, 2160}},
    {kPavDownscale2722x1080, {2722, 1080}}, {kPavDownscale1360x540, {1360, 540}},
    {kPavDownscale680x270, {680, 270}},     {kPavDownscale4096x1742, {4096, 1742}},
    {kPavDownscale2048x870, {2048, 870}},   {kPavDownscale1024x434, {1024, 434}},
    {kPavDownscale512x216, {512, 216}},     {kPavDownscale4096x1716, {4096, 1716}},
    {kPavDownscale2048x858, {2048, 858}},   {kPavDownscale1024x428, {1024, 428}},
    {kPavDownscale512x214, {512, 214}},     {kPavDownscale2584x1080, {2584, 1080}},
    {kPavDownscale1292x540, {1292, 540}},   {kPavDownscale646x270, {646, 270}},
    {kPavDownscale2048x1138, {2048, 1138}}, {kPavDownscale1024x568, {1024, 568}},
    {kPavDownscale512x284, {512, 284}},
});

// Stands for a word that names a scale and a guide together. The crop mode is the guide's index
// into FrameGuides::columns, so it has to stay within 0 to 2.
struct GuidedScale {
    uint32_t code;
    ScaleAndCropMode modes;
};

constexpr auto kGuidedScales = std::to_array<GuidedScale>({
    {kPavDownscaleNoneGuide0, {kPavDownscaleNone, 0}},
    {kPavDownscaleNoneGuide1, {kPavDownscaleNone, 1}},
    {kPavDownscaleNoneGuide2, {kPavDownscaleNone, 2}},
    {kPavDownscale4096x2160Guide0, {kPavDownscale4096x2160, 0}},
    {kPavDownscale4096x2160Guide1, {kPavDownscale4096x2160, 1}},
    {kPavDownscale4096x2160Guide2, {kPavDownscale4096x2160, 2}},
    {kPavDownscale3840x2160Guide0, {kPavDownscale3840x2160, 0}},
    {kPavDownscale3840x2160Guide1, {kPavDownscale3840x2160, 1}},
    {kPavDownscale3840x2160Guide2, {kPavDownscale3840x2160, 2}},
    {kPavDownscale1920x1080Guide0, {kPavDownscale1920x1080, 0}},
    {kPavDownscale1920x1080Guide1, {kPavDownscale1920x1080, 1}},
    {kPavDownscale1920x1080Guide2, {kPavDownscale1920x1080, 2}},
    {kPavDownscale2048x1080Guide0, {kPavDownscale2048x1080, 0}},
    {kPavDownscale2048x1080Guide1, {kPavDownscale2048x1080, 1}},
    {kPavDownscale2048x1080Guide2, {kPavDownscale2048x1080, 2}},
});

// Columns name the pixels just outside the marked run: 1023 and 3072 enclose the 2048 columns from
// 1024 to 3071. Picture rows instead have an inclusive start and an exclusive end: 574 to 1586 is
// 1012 rows, the height of a 4096x1080 image scaled to 3840 columns, centred in 2160.
constexpr auto kFrameGuides = std::to_array<FrameGuides>({
    {kPavDownscaleNone, {{{1023, 3072}, {1087, 3008}, {778, 3317}}}, std::nullopt},
    {kPavDownscale4096x2160, {{{1023, 3072}, {1087, 3008}, {778, 3317}}}, Extent{540, 1620}},
    {kPavDownscale3840x2160, {{{960, 2880}, {1020, 2820}, {730, 3109}}}, Extent{574, 1586}},
    {kPavDownscale2048x1080, {{{512, 1536}, {544, 1504}, {389, 1658}}}, Extent{270, 810}},
    {kPavDownscale1920x1080, {{{480, 1440}, {510, 1410}, {365, 1554}}}, Extent{287, 793}},
});

}  // namespace

bool IsKnownDownscale(uint32_t downscale) {
    // Splitting first means that guided words and words with the area bits are judged by the scale
    // beneath them.
    const uint32_t scaleMode = SplitDownscale(downscale).scaleMode;
    return FindRow(kRelativeScales, scaleMode) != nullptr || FindRow(kFixedScales, scaleMode) != nullptr;
}

ScaleAndCropMode SplitDownscale(uint32_t downscale) {
    // Guided codes are matched on the whole word, before ScaleCodeOf removes any bits.
    // kPavDownscaleNoneGuide1, for example, yields kPavDownscaleNone with crop mode 1.
    if (const GuidedScale* guided = FindRow(kGuidedScales, downscale)) return guided->modes;
    return {ScaleCodeOf(downscale), IsAreaMode(downscale) ? kCropModeArea : kCropModeNone};
}

std::optional<ImageSize> FixedOutputSize(uint32_t scaleMode) {
    const FixedScale* scale = FindRow(kFixedScales, scaleMode);
    // Empty for relative scales, which is how callers tell the two kinds of mode apart.
    return scale ? std::optional(scale->size) : std::nullopt;
}

uint32_t OutputDivisor(uint32_t scaleMode) {
    const RelativeScale* scale = FindRow(kRelativeScales, scaleMode);
    // Fixed sizes also get 1, so this result alone does not say that the output has the size of
    // the input.
    return scale ? scale->outputDivisor : 1;
}

uint32_t BayerDivisor(uint32_t scaleMode) {
    const RelativeScale* scale = FindRow(kRelativeScales, scaleMode);
    return scale ? scale->bayerDivisor : 1;
}

const FrameGuides* FindFrameGuides(uint32_t scaleMode) {
    // The row lives in a constant table and needs no freeing. Having guides depends on the scale
    // alone, so the caller must check the crop mode before it indexes the columns.
    return FindRow(kFrameGuides, scaleMode);
}

}  // namespace pav
