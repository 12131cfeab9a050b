/*
 * Gathers what the passes need to know about a frame beyond its block: sample depth, green mix,
 * detail gains and the bias of the sharpened green. MakeStdSettings starts from built-in values
 * and lets the tuning library replace some of them. The largest sample follows from the depth, and
 * the bias from both that sample and the half-height detail, so the order of the assignments
 * matters.
 */
#include "develop_cpu/std/settings.h"

#include <algorithm>

#include "develop_cpu/tuning_library.h"

namespace pav {
namespace {

constexpr int32_t kDefaultGreenMix = 8;
constexpr int32_t kSoftGreenOnly = 16;
constexpr int32_t kFullPhaseWeight = 4096;

int DetailGain(const PavFrameRecord& frame) {
    const int builtIn = BuiltInDetailGain(frame);
    // Debayered output keeps the built-in gain, whatever the library holds.
    if (IsDebayeredOutput(frame)) return builtIn;
    return std::clamp(TunedValue(TuningProperty::kDetailGain, builtIn), -INT16_MAX, INT16_MAX);
}

int SoftGreenShare() {
    const int32_t mix = TunedValue(TuningProperty::kGreenMix, kDefaultGreenMix);
    // Bit 4 outweighs the lower bits, and the bits above it are ignored: 24 gives 16, the whole
    // share, while 35 gives 3.
    return (mix & kSoftGreenOnly) != 0 ? kSoftGreenOnly : mix & (kSoftGreenOnly - 1);
}

HalfHeightDetail TunedHalfHeightDetail() {
    const auto term = [](TuningProperty coring, TuningProperty gain) {
        // With zeros as defaults, the half-height detail stays off until the library sets a gain.
        return DetailTerm{TunedValue(coring, 0), TunedValue(gain, 0)};
    };
    return {.vertical = term(TuningProperty::kVerticalDetailCoring, TuningProperty::kVerticalDetailGain),
            .narrow = term(TuningProperty::kNarrowDetailCoring, TuningProperty::kNarrowDetailGain),
            .wide = term(TuningProperty::kWideDetailCoring, TuningProperty::kWideDetailGain)};
}

}  // namespace

int StdSampleBits(const PavFrameRecord& frame) {
    if (IsLinearInput(frame)) return kLinearBits;
    return IsRawTransfer(frame) && frame.block.bitsPerSample == 12 ? 12 : 10;
}

int BuiltInDetailGain(const PavFrameRecord& frame) {
    // Half height is decided first, so the decode level has no say there. Elsewhere it counts only
    // with full metadata: 24 is a gain of 0.75, and 8 is 0.25.
    if (frame.block.halfHeight) return IsDebayeredOutput(frame) ? 0 : 20;
    if (frame.block.metadataMode != kMetadataFull) return 24;
    switch (frame.resParam.decodeLevel) {
    case kPavDecodeLevel_Half: return 8;
    case kPavDecodeLevel_Quarter: return 4;
    default: return 24;
    }
}

StdSettings MakeStdSettings(const PavFrameRecord& frame) {
    StdSettings settings;
    settings.cameraCodes = !IsLinearInput(frame);
    settings.bits = StdSampleBits(frame);
    settings.max = (1 << settings.bits) - 1;
    settings.softGreenShare = SoftGreenShare();
    settings.detailGain = DetailGain(frame);
    if (TakesGreenPhases(frame)) {
        settings.greenPhaseWeights = {TunedValue(TuningProperty::kRedWeight, kFullPhaseWeight),
                                      TunedValue(TuningProperty::kBlueWeight, kFullPhaseWeight)};
    }
    if (frame.block.halfHeight && !IsRgbInput(frame)) settings.halfHeightDetail = TunedHalfHeightDetail();
    // The planes are unsigned, so negative detail needs room below: 10-bit samples are raised by
    // 1024.
    if (settings.halfHeightDetail.IsOn()) settings.sharpGreenBias = settings.max + 1;
    return settings;
}

}  // namespace pav
