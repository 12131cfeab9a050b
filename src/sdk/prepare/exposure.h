#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "core/develop_block.h"
#include "core/params.h"

// A frame's exposure is split in two: a step, which picks one of the 37 tone curves 1/12 stop apart, and a
// gain for the stops that the curves cannot absorb. Gain codes are in 0.01 dB, and 600 of them are a stop.

namespace pav {

/// A third of a stop apart.
inline constexpr std::array<uint32_t, 31> kIsoSpeeds = {
    100,   125,   160,   200,   250,   320,   400,   500,   640,    800,   1000,
    1250,  1600,  2000,  2500,  3200,  4000,  5000,  6400,  8000,   10000, 12800,
    16000, 20000, 25600, 32000, 40000, 51200, 64000, 80000, 102400,
};

/// The speed of the last step.
inline constexpr uint32_t kBaseIso = 800;

/// The dynamic range of the last step, in 0.1 %.
inline constexpr uint32_t kFullDynamicRange = 16000;

inline constexpr int kZeroDecibels = 32768;
inline constexpr uint16_t kUnknownGain = 0xFFFF;
inline constexpr uint32_t kUnknownIso = 0xFFFFFFFF;

/// The gain code at which a camera has its full dynamic range, and its speed there.
struct BaseSensitivity {
    int gain;
    uint32_t iso;
};
BaseSensitivity BaseSensitivityOf(uint32_t gammaType, uint32_t modelCode);

/// The speed that a gain code amounts to; none outside `kIsoSpeeds`. The two frame kinds round differently.
std::optional<uint32_t> SingleFrameIsoOfGain(int gain, BaseSensitivity base);
std::optional<uint32_t> MovieIsoOfGain(int gain);

/// What a frame recorded.
struct ShotExposure {
    std::optional<uint32_t> iso;
    std::optional<int> gain;
    std::optional<uint32_t> isoOfGain;
};

/// A tone-curve step and the stops on top of it.
struct Exposure {
    int step;
    float stops;
};

/// Moves the step by as much of `exposure.stops` as the curves of `gammaType` take. The first two stops
/// upwards always stay a gain.
Exposure ApplyExposureShift(uint32_t gammaType, Exposure exposure);

/// Sets `drIndex`, `toneIndex` and `toneGain` of a single-frame file that was recorded with a log curve.
PavError SetLogExposure(const ShotExposure& shot, const PavDevParam& devParam, PavDevelopBlock& block);

/// The same for every other frame, and its other dynamic-range fields.
PavError SetRawExposure(const ShotExposure& shot, uint32_t dynamicRange, const PavDevParam& devParam,
                        PavDevelopBlock& block);

}  // namespace pav
