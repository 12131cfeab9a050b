/*
 * Supplies the parameter set for a frame, from the tuning file if that loads and otherwise from
 * constants. A built-in set starts as a copy of the words that all modes share, gets the few that
 * differ by mode, and has its two curves computed last.
 */
#include "develop_cpu/hq/lapnr/param_sets.h"

#include <algorithm>
#include <array>

#include "PavSdk.h"
#include "develop_cpu/hq/lapnr/param_curves.h"
#include "develop_cpu/hq/lapnr/tuning_file.h"
#include "platform/paths.h"

namespace pav::lapnr {
namespace {

constexpr int kUnitGradient = 16;

// Scales magnitudes below `knee` by `gradient` sixteenths, and has caught up with them at twice the knee.
constexpr NrCoring Coring(int knee, int gradient) {
    // For a knee of 64 and a gradient of 12, a magnitude of 64 becomes 48; the second segment then
    // rises by 20 sixteenths, so 128 becomes 48 + 80 = 128 again.
    return {.knee = {knee, 2 * knee},
            .gradient = {gradient, 2 * kUnitGradient - gradient, kUnitGradient},
            .shift = {4, 4, 4},
            .offset = {0, knee * gradient / kUnitGradient, 2 * knee}};
}

constexpr NrCoring kStrongChroma = Coring(64, 12);
constexpr NrCoring kMediumChroma = Coring(32, 15);
constexpr NrCoring kWeakChroma = Coring(1024, kUnitGradient);

// Words not named here are 0. So the second segment of the strength curve is off, and entries 0 to
// 15 all lie on the first.
constexpr LAPNR_PARAM_SET_T kCommonWords = {
    .y2bc = {.fourthSegmentOn = 1,
             .gradient = {16, 18, 29, 9, 7, 8},
             .base = {8, 30, 40, 69, 87, 115},
             .master = 45},
    .alpha = {32, 32, 32, 32, 16, 16, 16},
    .medianEnable = {1, 1, 1, 1, 1, 1, 1},
    .chroma = {kStrongChroma, kWeakChroma, kWeakChroma, kWeakChroma, kWeakChroma, kWeakChroma},
    .mix = {.indexShift = 4,
            .gainShift = 5,
            .gradient = {85, 21, -41, 3, 12},
            .offset = {50, 390, 432, 268, 292}},
};

struct SetWords {
    uint32_t nrMode;
    int finestGradient;
    int mediumChromaLevels;  // from level 1
    int mixGain;
};

constexpr std::array<SetWords, 3> kSets = {{
    {kPavNrMode_Set0, 12, 0, 3650},
    {kPavNrMode_Set1, 10, 1, 2200},
    {kPavNrMode_Set2, 8, 2, 2000},
}};

void CoreLevel(LAPNR_PARAM_SET_T& set, int level, const NrCoring& coring) {
    // All four colours get the same coring for both signs, and their dead zone stays 0.
    std::ranges::fill(set.planes[level - 1], NrPlaneRecord{.positive = coring, .negative = coring});
}

}  // namespace

LAPNR_PARAM_SET_T BuiltInParamSet(uint32_t nrMode) {
    const auto* named = std::ranges::find(kSets, nrMode, &SetWords::nrMode);
    const SetWords& words = named != kSets.end() ? *named : kSets.front();

    LAPNR_PARAM_SET_T set = kCommonWords;
    CoreLevel(set, 1, Coring(512, words.finestGradient));
    CoreLevel(set, 2, Coring(72, 12));
    for (const int level : {3, 4, 5}) CoreLevel(set, level, Coring(64, kUnitGradient));
    // Level 0 keeps the strong coring. A count of 2 replaces levels 1 and 2, and the rest stay
    // weak.
    std::fill_n(set.chroma + 1, words.mediumChromaLevels, kMediumChroma);
    set.mix.mainGain = words.mixGain;
    BuildY2bcCurve(set.y2bc);
    // Must follow the line that sets `mainGain`, since the gain is multiplied into every entry.
    BuildSimpleMixCurve(set.mix);
    return set;
}

LAPNR_PARAM_SET_T CurrentParamSet(uint32_t nrMode) {
    if (const auto tuned = LoadTuningFile(PavGetModulePath("slider.ini"))) return *tuned;
    return BuiltInParamSet(nrMode);
}

}  // namespace pav::lapnr
