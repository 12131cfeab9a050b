#pragma once

#include <cstdint>

#include "core/frame_record.h"
#include "develop_cpu/common/signal_range.h"

namespace pav {

/// One band-pass term of the half-height detail. Gains are in 1/32.
struct DetailTerm {
    int32_t coring = 0;
    int32_t gain = 0;
};

struct HalfHeightDetail {
    DetailTerm vertical;
    DetailTerm narrow;
    DetailTerm wide;

    bool IsOn() const { return vertical.gain != 0 || narrow.gain != 0 || wide.gain != 0; }
};

/// How far the two-greens setting trusts the nearer green, in 1/4096.
struct GreenPhaseWeights {
    int32_t red = 0;
    int32_t blue = 0;
};

/// What the passes of one frame need besides its block, with the tuning library's values already in it.
struct StdSettings {
    /// The samples stay in the codes they were recorded in until the input curve, and are not balanced
    /// before it. Otherwise they are linear.
    bool cameraCodes = false;
    int bits = 0;  ///< of the samples between the passes: 10 or 12 for camera codes, else 14
    int max = 0;   ///< the largest of them

    int softGreenShare = 0;               ///< of the sharpened green, in 1/16
    int detailGain = 0;                   ///< in 1/32; at most 15 bits
    GreenPhaseWeights greenPhaseWeights;  ///< where the green phases are filtered apart

    HalfHeightDetail halfHeightDetail;
    /// The half-height detail is signed and travels inside the sharpened green, which is raised by this.
    int sharpGreenBias = 0;
};

/// Whether the two green phases are filtered apart.
inline bool TakesGreenPhases(const PavFrameRecord& frame) {
    return frame.resParam.debayerSetting == kDebayerStdTwoGreens;
}

/// `StdSettings::bits`. Only raw codes can have 12.
int StdSampleBits(const PavFrameRecord& frame);

/// In 1/32, before the tuning library has its say.
int BuiltInDetailGain(const PavFrameRecord& frame);

StdSettings MakeStdSettings(const PavFrameRecord& frame);

}  // namespace pav
