#pragma once

#include <memory>

#include "develop_cpu/frame_changes.h"

namespace pav::test {

/// Asks for the high-quality chain as validation would.
inline void HighQuality(TestFrame& frame) {
    static const auto curves = [] {
        WorkerPool pool(2);
        return std::make_shared<const ToneCurveTables>(pool);
    }();
    frame.record.resParam.debayerSetting = kPavDebayer_HighQuality;
    frame.record.devParam.nrMode = kPavNrMode_Off;
    frame.record.block.curves = curves;
    frame.record.block.toneIndex = 6;
}

inline TestFrame MakeHqFrame(Case test) {
    test.changes.insert(test.changes.begin(), HighQuality);
    return MakeFrame(test);
}

template <uint32_t kLevel>
void Detail(TestFrame& frame) {
    frame.record.devParam.detailLevel = kLevel;
}

/// Replaces the hard edges with gentle waves, which rise from black, and a little noise: the ground on which
/// the blends and the thresholds act.
inline void Gentle(TestFrame& frame) {
    std::minstd_rand random(3);
    Paint(frame,
          [&](int x, int y) { return 510 + x * x / 9 + (x / 3 + y / 4) % 2 * (y % 40) * 3 + random() % 9; });
}

}  // namespace pav::test
