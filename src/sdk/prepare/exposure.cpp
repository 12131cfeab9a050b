/*
 * Works out which tone curve and how much extra gain a frame is developed with, from its recorded
 * speed, gain code or dynamic range and the host's ISO and exposure shift. SetLogExposure and
 * SetRawExposure first find the recorded step, drIndex, then an Exposure for a changed ISO;
 * SetTone adds the host's shift and stores the result. The scales meet in the step: one entry of
 * kIsoSpeeds is four steps or 200 gain codes. The block's gammaType, and for SetRawExposure also
 * its modelCode and metadataMode, must be set beforehand.
 */
#include "sdk/prepare/exposure.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "core/error.h"
#include "core/rounding.h"
#include "sdk/prepare/camera_model.h"

namespace pav {
namespace {

// The dynamic range of each step in 0.1 %, ascending as the binary search needs. The 36 intervals
// double it three times, from 200 % to 1600 %.
constexpr std::array<uint32_t, kExposureSteps> kStepRanges = {
    2000, 2120, 2250,  2380,  2518,  2670,  2828,  2990,  3178,  3364,  3560,  3779, 4000,
    4234, 4494, 4757,  5035,  5344,  5657,  5988,  6355,  6727,  7121,  7558,  8000, 8468,
    8988, 9514, 10070, 10688, 11314, 11976, 12711, 13454, 14241, 15116, 16000,
};

constexpr int kLastStep = kExposureSteps - 1;
constexpr int kStepsPerStop = 12;
constexpr int kStepsPerIso = 4;
constexpr int kGainPerStep = 50;
constexpr int kGainPerIso = kGainPerStep * kStepsPerIso;
constexpr int kGainPerStop = kGainPerStep * kStepsPerStop;

constexpr BaseSensitivity kUsualBase = {33968, kBaseIso};
constexpr BaseSensitivity kOrsanLogBase = {32968, kBaseIso};
constexpr BaseSensitivity kJuniperBase = {34568, 3200};
// 33968 - 36 x 50 = 32168, three stops below the base.
constexpr int kGainOfFirstStep = kUsualBase.gain - kLastStep * kGainPerStep;

// A tie goes to the larger entry.
int NearestIndex(std::span<const uint32_t> table, uint32_t value) {
    // The search leaves out the last entry, so a value beyond the table yields that entry and not
    // the end. Among the speeds, 700 lies 60 above 640 and 100 below 800, and yields 640.
    auto entry = std::lower_bound(table.begin(), table.end() - 1, value);
    if (entry != table.begin() && value < *entry && value - entry[-1] < *entry - value) --entry;
    return static_cast<int>(entry - table.begin());
}

int NearestIsoIndex(uint32_t iso) {
    return NearestIndex(kIsoSpeeds, iso);
}

int NearestStepIndex(uint32_t dynamicRange) {
    return NearestIndex(kStepRanges, dynamicRange);
}

// Only a listed speed has a step of its own: 400 has index 6 and gives step 24, while 1600 would
// give 48 and is held at 36. Other speeds count as the last step.
int IsoToStep(uint32_t iso) {
    const int index = NearestIsoIndex(iso);
    return kIsoSpeeds[index] == iso ? std::min(index * kStepsPerIso, kLastStep) : kLastStep;
}

uint32_t StepToIso(int step) {
    return kIsoSpeeds[step / kStepsPerIso];
}

// Code 33368 lies 1200 above the first step and gives step 24. A code below the first step, or
// between two steps, counts as the last one.
int GainCodeToStep(int gain) {
    const int above = gain - kGainOfFirstStep;
    return above >= 0 && above % kGainPerStep == 0 ? std::min(above / kGainPerStep, kLastStep) : kLastStep;
}

// The nearest step that has a curve; the rest becomes a gain.
Exposure LimitStep(int step) {
    const int limited = std::clamp(step, 0, kLastStep);
    // Step 48 becomes step 36 and one stop; step -4 becomes step 0 and minus a third of a stop.
    return {limited, static_cast<float>(step - limited) / kStepsPerStop};
}

Exposure ChangeIsoForStep(uint32_t gammaType, int step, uint32_t iso, uint32_t target) {
    const int change = NearestIsoIndex(target) - NearestIsoIndex(iso);
    if (gammaType == kPavGamma_OrsanLog) return {IsoToStep(target), static_cast<float>(change) / 3};
    // StepToIso would round the step down to a multiple of four, so an unchanged speed has to keep
    // the recorded step here.
    if (gammaType == kPavGamma_Raw && change == 0) return {step, 0};
    // Above 800 the curve no longer follows the speed. A kPavGamma_OrsanLog2 frame taken from 1600
    // to 3200 therefore moves three entries up from 800, to step 48, which is step 36 and one
    // stop.
    const uint32_t isoOfCurve = gammaType == kPavGamma_Raw ? StepToIso(step) : std::min(iso, kBaseIso);
    return LimitStep((NearestIsoIndex(isoOfCurve) + change) * kStepsPerIso);
}

// How far the gain of `target` lies above the base gain.
int GainAboveBase(uint32_t target, BaseSensitivity base) {
    return (NearestIsoIndex(target) - NearestIsoIndex(base.iso)) * kGainPerIso;
}

Exposure ChangeGainForIso(uint32_t gammaType, int gain, uint32_t target) {
    const BaseSensitivity base = gammaType == kPavGamma_OrsanLog ? kOrsanLogBase : kUsualBase;
    const auto stops = [](int gainCodes) { return static_cast<float>(gainCodes) / kGainPerStop; };
    const int wanted = base.gain + GainAboveBase(target, base);
    if (gammaType == kPavGamma_OrsanLog) return {GainCodeToStep(wanted), stops(wanted - gain)};

    // Whatever the camera amplified beyond its base is in the samples already.
    const int missing = wanted - std::max(gain - base.gain, 0);
    // For a gain of 34568 and a target of 3200, 34568 is missing: the curve takes 33968, its last
    // step, and the other 600 codes are one stop of gain.
    const int ofCurve = std::clamp(missing, kGainOfFirstStep, base.gain);
    return {GainCodeToStep(ofCurve), stops(missing - ofCurve)};
}

Exposure ChangeRangeForIso(uint32_t modelCode, const ShotExposure& shot, uint32_t target) {
    const BaseSensitivity base = BaseSensitivityOf(kPavGamma_Raw, modelCode);
    const int amplified = shot.iso ? GainAboveBase(*shot.iso, base) : *shot.gain - base.gain;
    // A frame shot below its base counts as not amplified. With the usual base, going from 1600 to
    // 800 leaves -600, and (-600 + 1800) / 50 is step 24.
    const int missing = GainAboveBase(target, base) - std::max(amplified, 0);
    return LimitStep((missing + kLastStep * kGainPerStep) / kGainPerStep);
}

// Needs a speed or a gain. The argument of value_or is evaluated even when isoOfGain is set, so
// the gain is read either way.
uint32_t ShotIso(const ShotExposure& shot) {
    if (shot.iso) return *shot.iso;
    return shot.isoOfGain.value_or(*shot.gain < kUsualBase.gain ? kIsoSpeeds.front() : kIsoSpeeds.back());
}

// A frame that says nothing of its sensitivity gives a change no starting point, and stays as it is.
Exposure ChangeRawIso(const ShotExposure& shot, uint32_t target, const PavDevelopBlock& block) {
    if (!shot.iso && !shot.gain) return {block.drIndex, 0};
    if (block.metadataMode == kMetadataFull) {
        return ChangeIsoForStep(block.gammaType, block.drIndex, ShotIso(shot), target);
    }
    return ChangeRangeForIso(block.modelCode, shot, target);
}

// Rounded to three decimals, as a host would write the shift that means this many steps.
float StopsOfSteps(int steps) {
    // Two steps are 0.1667 stops and give 0.167. Unrounded, a host's shift of 0.167 would lie just
    // above them and count as three steps.
    return static_cast<float>(RoundHalfAway(steps * 1000.0 / kStepsPerStop) / 1000);
}

PavError RefuseIsoChange() {
    return Refuse("Failed to read parameters to change ISO setting.");
}

PavError SetTone(Exposure exposure, const PavDevParam& devParam, PavDevelopBlock& block) {
    exposure.stops += devParam.exposureShift;
    exposure = ApplyExposureShift(block.gammaType, exposure);
    // Checked after the curves have taken their share and before anything is stored, so a refusal
    // leaves toneIndex and toneGain as they were.
    if (exposure.stops > kMaxToneGain) return RefuseIsoChange();
    block.toneIndex = exposure.step;
    block.toneGain = exposure.stops;
    return kPavError_None;
}

void SetDynamicRange(uint32_t range, PavDevelopBlock& block) {
    // With full metadata a range of 32000 gives a drScale of 2 and a dynamicRange of 16; otherwise
    // drScale stays 1 and dynamicRange is 32.
    const bool scaled = block.metadataMode == kMetadataFull && range > kFullDynamicRange;
    block.drScaleOn = block.metadataMode != kMetadataNone;
    block.drScale = scaled ? static_cast<float>(range) / kFullDynamicRange : 1;
    block.dynamicRange = static_cast<float>(scaled ? kFullDynamicRange : range) / 1000;
    block.drIndex = NearestStepIndex(range);
}

// The speed `thirds` of a stop and `rest` gain codes above the base.
std::optional<double> IsoAbove(BaseSensitivity base, int thirds, int rest) {
    const int index = NearestIsoIndex(base.iso) + thirds;
    if (index < 0 || index >= std::ssize(kIsoSpeeds)) return std::nullopt;
    return std::exp2(static_cast<double>(rest) / kGainPerStop) * kIsoSpeeds[index];
}

}  // namespace

BaseSensitivity BaseSensitivityOf(uint32_t gammaType, uint32_t modelCode) {
    if (gammaType == kPavGamma_OrsanLog) return kOrsanLogBase;
    return gammaType == kPavGamma_Raw && modelCode == kModelUpdatedJuniper ? kJuniperBase : kUsualBase;
}

std::optional<uint32_t> SingleFrameIsoOfGain(int gain, BaseSensitivity base) {
    const int above = gain - base.gain;
    // Kept within 0 to 199, so a code below the base counts up from a lower entry: with the usual
    // base, 33868 is 100 codes above 640, or 718.
    const int rest = (above % kGainPerIso + kGainPerIso) % kGainPerIso;
    const auto iso = IsoAbove(base, (above - rest) / kGainPerIso, rest);
    return iso ? std::optional(static_cast<uint32_t>(RoundHalfAway(*iso))) : std::nullopt;
}

std::optional<uint32_t> MovieIsoOfGain(int gain) {
    const int above = gain - kUsualBase.gain;
    // Division truncates towards zero, so 33868 is taken as 100 codes below 800: 712.7, cut to
    // 712.
    const auto iso = IsoAbove(kUsualBase, above / kGainPerIso, above % kGainPerIso);
    return iso ? std::optional(static_cast<uint32_t>(*iso)) : std::nullopt;
}

Exposure ApplyExposureShift(uint32_t gammaType, Exposure exposure) {
    constexpr int kGainOnlyStops = 2;
    if (gammaType == kPavGamma_OrsanLog || (exposure.stops >= 0 && exposure.stops <= kGainOnlyStops)) {
        return exposure;
    }
    // The shift in whole steps, rounded up, within the three stops that the curves span.
    int steps = -kLastStep;
    while (steps < kLastStep && StopsOfSteps(steps) < exposure.stops) ++steps;
    // Three stops up are 36 steps, of which 24 stay a gain: step 24 moves to 36 and two stops
    // remain.
    if (exposure.stops > 0) steps -= kGainOnlyStops * kStepsPerStop;

    const int step = std::clamp(exposure.step + steps, 0, kLastStep);
    // Only the steps really taken are subtracted, so the gain keeps what the clamp cut off. Four
    // stops down from step 24 end at step 0 with -2 stops.
    return {step, exposure.stops - static_cast<float>(step - exposure.step) / kStepsPerStop};
}

PavError SetLogExposure(const ShotExposure& shot, const PavDevParam& devParam, PavDevelopBlock& block) {
    if (!shot.iso && !shot.gain) return Refuse("Failed to read ISO/Gain.");
    block.drIndex = shot.iso ? IsoToStep(*shot.iso) : GainCodeToStep(*shot.gain);
    if (devParam.ISOSetting == kPavISO_AsShot) return SetTone({block.drIndex, 0}, devParam, block);
    return SetTone(shot.iso ? ChangeIsoForStep(block.gammaType, block.drIndex, *shot.iso, devParam.ISO)
                            : ChangeGainForIso(block.gammaType, *shot.gain, devParam.ISO),
                   devParam, block);
}

PavError SetRawExposure(const ShotExposure& shot, uint32_t dynamicRange, const PavDevParam& devParam,
                        PavDevelopBlock& block) {
    // Has to come first, because both the as-shot case and ChangeRawIso start from the drIndex
    // that it sets.
    SetDynamicRange(dynamicRange, block);
    if (devParam.ISOSetting == kPavISO_AsShot) return SetTone({block.drIndex, 0}, devParam, block);
    if (block.metadataMode != kMetadataFull && block.modelCode == kModelEarlyFirmware) {
        return RefuseIsoChange();
    }
    return SetTone(ChangeRawIso(shot, devParam.ISO, block), devParam, block);
}

}  // namespace pav
