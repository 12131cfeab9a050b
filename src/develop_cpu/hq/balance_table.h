#pragma once

#include <cstdint>

#include "core/frame_record.h"
#include "develop_cpu/common/sample_table.h"

namespace pav {

/// One colour's white balance: linear light is scaled about black by `gain` / `reference`.
struct PhaseGain {
    int64_t gain;
    int64_t reference;
};

/// The gain of kR, kG1, kG2 or kB, the exposure gain included; unity for a shot gain of 0.
PhaseGain PhaseGainOf(const PavDevelopBlock& block, size_t phase);

/// The largest recorded code that a white-balance step tells apart.
int TopCode(const PavDevelopBlock& block);

/// From a recorded code, up to `TopCode`, to clipped linear light. Debayered output does not get the gain.
SampleTable BalanceTable(const PavFrameRecord& frame, const PhaseGain& phase);

}  // namespace pav
