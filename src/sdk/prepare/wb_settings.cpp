/*
 * Turns a white-balance setting into gains by placing a colour temperature and tint on a locus,
 * built either from reference gains or from a packet's calibration. As-shot requests return the
 * pair passed in and skip the locus, so degenerate calibration cannot make them fail.
 */
#include <cmath>

#include "sdk/prepare/white_balance.h"

namespace pav {
namespace {

constexpr uint32_t kDaylightKelvin = 5600;
constexpr uint32_t kTungstenKelvin = 3200;

// Tint counts in half units, rounded down and not towards zero: 1.3 gives 2 steps, 0.3 gives 0 and
// -0.3 gives -1.
int TintSteps(const PavDevParam& devParam) {
    return static_cast<int>(std::floor(devParam.tint * 2));
}

std::optional<Gains> GainsOnLocus(uint32_t kelvin, int tintSteps, const Locus& locus) {
    const auto coarse = LocusGains(kelvin, tintSteps, locus);
    if (!coarse) return std::nullopt;
    return GainsOf(Normalised(*coarse, kCoarseUnity));
}

uint32_t KelvinOfSetting(const PavDevParam& devParam) {
    if (devParam.WBSetting == kPavWB_Daylight) return kDaylightKelvin;
    return devParam.WBSetting == kPavWB_Tungsten ? kTungstenKelvin : devParam.colorTemperature;
}

}  // namespace

std::optional<Gains> ComputeWBGainsFromSetting(const PavDevParam& devParam, RedBlue asShot,
                                               uint32_t modelCode, const ReferenceGains& reference) {
    if (devParam.WBSetting == kPavWB_AsShot) return GainsOf(asShot);
    return GainsOnLocus(KelvinOfSetting(devParam), TintSteps(devParam), BuildLocus(reference, modelCode));
}

std::optional<Gains> ComputeWBGainsFromShot(const PavDevParam& devParam, const PavDevelopBlock& block,
                                            const PacketCalibration& calibration, RedBlue asShot) {
    // An equal kelvin with a tint from 0 up to, but not including, 0.5 counts as as-shot, even
    // when a preset is set.
    const bool sameAsShot = devParam.colorTemperature == block.shotColorTemp && TintSteps(devParam) == 0;
    if (devParam.WBSetting == kPavWB_AsShot || sameAsShot) return GainsOf(asShot);
    const auto points = EstimateShotWhiteBalance(calibration);
    if (!points) return std::nullopt;
    return GainsOnLocus(devParam.colorTemperature, TintSteps(devParam), LocusFromPoints(*points));
}

}  // namespace pav
