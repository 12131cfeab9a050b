/*
 * Fills the chain's tuning values in two stages. BuildHQParamContext starts from the defaults in
 * the struct and adapts them to the frame and the noise reduction mode; ApplyHQParamOverrides then
 * lets the tuning library write over single words, kernels and level tables. The overrides must
 * come second, because the first stage returns a fresh block with every kernel and table set.
 */
#include "develop_cpu/hq/tuning_block.h"

#include <utility>

#include "develop_cpu/tuning_library.h"

namespace pav {
namespace {

// These weights add up to 16, while those of the three kernels below add up to 0, so that a flat
// area gives them no signal.
constexpr EdgeKernel kSmooth = {0, 1, 4, 6, 4, 1, 0};
constexpr EdgeKernel kFineBand = {0, 1, -5, 8, -5, 1, 0};
constexpr EdgeKernel kCoarseBand = {0, -2, 0, 4, 0, -2, 0};
constexpr EdgeKernel kSecondDifference = {0, 0, -1, 2, -1, 0, 0};

constexpr LevelTable kLinear = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
// Half the level, rounded up: level 5 gives 3.
constexpr LevelTable kHalf = {0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5};
constexpr LevelTable kFalling = {28, 26, 24, 20, 16, 12, 8, 6, 4, 2, 0};
constexpr LevelTable kRising = {8, 8, 8, 12, 16, 20, 24, 26, 30, 34, 38};
constexpr LevelTable kLevel = {16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16};

// In the order in which the library is asked.
constexpr std::pair<TuningProperty, int32_t PavHQTuningBlock::*> kWords[] = {
    {TuningProperty::kHalfHeightFlag, &PavHQTuningBlock::halfHeightFlag},
    {TuningProperty::kInterpLevel, &PavHQTuningBlock::interpLevel},
    {TuningProperty::kInterpWeight, &PavHQTuningBlock::interpWeight},
    {TuningProperty::kInterpMode, &PavHQTuningBlock::interpMode},
    {TuningProperty::kYuvMode, &PavHQTuningBlock::yuvMode},
    {TuningProperty::kDetailLevel, &PavHQTuningBlock::detailLevel},
    {TuningProperty::kEdgeLevel, &PavHQTuningBlock::edgeLevel},
    {TuningProperty::kEdgeCurve, &PavHQTuningBlock::edgeCurve},
    {TuningProperty::kInterpGain, &PavHQTuningBlock::interpGain},
    {TuningProperty::kEdgeGain, &PavHQTuningBlock::edgeGain},
    {TuningProperty::kResizeMode, &PavHQTuningBlock::resizeMode},
    {TuningProperty::kEdgeParamA, &PavHQTuningBlock::edgeParamA},
    {TuningProperty::kEdgeParamB, &PavHQTuningBlock::edgeParamB},
};

// The tables have consecutive property ids, counted up from `first`, so kernels[3] is asked for as
// kFirstEdgeKernel + 3. The order of an array is therefore part of what the library sees.
template <class Tables>
void OverrideEach(TuningProperty first, Tables& tables) {
    auto id = static_cast<uint32_t>(first);
    for (auto& table : tables) ReadTuningProperty(static_cast<TuningProperty>(id++), table.data());
}

}  // namespace

PavHQTuningBlock BuildHQParamContext(const PavDevelopBlock& block, uint32_t nrMode) {
    PavHQTuningBlock tuning;
    if (block.cameraVariant == kVariantLog) tuning.interpLevel = 128;
    if (block.halfHeight) {
        tuning.halfHeightFlag = 1;
        // Comes after the log setting and replaces it: a half-height log frame ends with 3072, not
        // 128.
        tuning.interpLevel = 3072;
        tuning.resizeMode = 2;
    }
    // Every other mode keeps 0, which means no median.
    if (nrMode == kPavNrMode_Off) tuning.medianMode = 1;
    if (nrMode == kPavNrMode_Set0) tuning.medianMode = 2;
    tuning.kernels = {kSmooth,           kFineBand, kCoarseBand, kSecondDifference,
                      kSecondDifference, kSmooth,   kFineBand,   kCoarseBand};
    // Steps pick a table by its place here, so the order matters. At the default edge level of 5,
    // kFalling gives 12, kRising 20 and kLevel 16.
    tuning.levelTables = {kLinear, kHalf,  kFalling, kRising,  kFalling,
                          kRising, kLevel, kLevel,   kFalling, kLinear};
    return tuning;
}

void ApplyHQParamOverrides(PavHQTuningBlock& tuning) {
    for (const auto& [property, word] : kWords) ReadTuningProperty(property, &(tuning.*word));
    OverrideEach(TuningProperty::kFirstEdgeKernel, tuning.kernels);
    OverrideEach(TuningProperty::kFirstLevelTable, tuning.levelTables);
}

}  // namespace pav
