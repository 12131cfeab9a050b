#pragma once

#include <cstdint>

namespace pav {

/// What the tuning library can override. Each is one int32 unless its comment says otherwise.
enum class TuningProperty : uint32_t {
    kInterpLevel = 1,
    kInterpWeight = 2,
    kInterpMode = 3,
    kYuvMode = 4,
    kDetailLevel = 5,
    kEdgeLevel = 6,
    kEdgeCurve = 7,
    kFirstEdgeKernel = 8,   ///< eight properties of seven words
    kFirstLevelTable = 16,  ///< ten properties of eleven words
    kAcesMatrix = 26,       ///< nine doubles
    kGreenMix = 27,
    kDetailGain = 28,
    kRedWeight = 29,
    kBlueWeight = 30,
    kEdgeParamA = 31,
    kEdgeParamB = 32,
    kInterpGain = 33,
    kEdgeGain = 34,
    kResizeMode = 35,
    kVerticalDetailCoring = 36,
    kWideDetailCoring = 37,
    kNarrowDetailCoring = 38,
    kVerticalDetailGain = 39,
    kNarrowDetailGain = 40,
    kWideDetailGain = 41,
    kKeepHalfHeight = 42,  ///< 1: no line-pair averaging and no vertical expansion
    kHalfHeightFlag = 43,
};

/// Binds the optional tuning library beside the host's executable, in place of an earlier one. A library
/// that is missing, or lacks one of its three entries, is passed over in silence.
void LoadHQParamLibrary();
void UnloadHQParamLibrary();

/// Lets the library overwrite the default that `destination` holds. May be called from any thread.
void ReadTuningProperty(TuningProperty property, void* destination);

inline int32_t TunedValue(TuningProperty property, int32_t builtIn) {
    ReadTuningProperty(property, &builtIn);
    return builtIn;
}

}  // namespace pav
