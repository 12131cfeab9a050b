/*
 * Tabulates two piecewise linear curves from the words of their records. Those words can hold any
 * value, so sums and products that could overflow go through the Wrapped helpers.
 */
#include "develop_cpu/hq/lapnr/param_curves.h"

#include <array>

#include "develop_cpu/hq/lapnr/host_formulas.h"

namespace pav::lapnr {

void BuildY2bcCurve(NrY2bc& y2bc) {
    constexpr int kStrongest = 127;
    struct Segment {
        bool on;
        int start;
        int slopeFactor;
    };
    const std::array<Segment, 6> segments = {{{true, 0, 4},
                                              {y2bc.secondSegmentOn != 0, y2bc.lateFirstKnee != 0 ? 8 : 4, 4},
                                              {true, 16, 2},
                                              {y2bc.fourthSegmentOn != 0, 32, 2},
                                              {true, 64, 2},
                                              {true, 128, 1}}};
    for (int i = 0; i < kNrStrengthEntries; ++i) {
        // Takes the last segment that is on and has begun; the first is on from entry 0, so the
        // search ends. With the built-in words, entry 40 gives 9 * 2 * 8 >> 5 = 4, plus 69, so 73;
        // without the fourth segment it would be 43 + 40 = 83.
        size_t k = segments.size() - 1;
        while (!segments[k].on || i < segments[k].start) --k;
        const int rise = WrappedProduct(y2bc.gradient[k], segments[k].slopeFactor * (i - segments[k].start));
        const int strength = min(WrappedSum(rise >> 5, y2bc.base[k]), kStrongest);
        y2bc.curve[i] =
            WrappedSum(y2bc.inverted != 0 ? WrappedDifference(kStrongest, strength) : strength, y2bc.offset);
    }
}

void BuildSimpleMixCurve(NrSimpleMix& mix) {
    constexpr std::array<int, 6> kStarts = {0, 64, 128, 256, 512, kNrMixEntries};
    constexpr std::array<int, 5> kDivisors = {16, 32, 32, 32, 64};
    for (size_t k = 0; k < kDivisors.size(); ++k) {
        for (int i = kStarts[k]; i < kStarts[k + 1]; ++i) {
            // The division rounds towards zero: 72 * -41 / 32 is -92, so entry 200 of the built-in
            // curve has the value 432 - 92 = 340 before the gain.
            const int rise = WrappedProduct(i - kStarts[k], mix.gradient[k]) / kDivisors[k];
            const int value = clamp(WrappedSum(rise, mix.offset[k]), 0, 2047);
            mix.curve[i] =
                ShiftedDown(WrappedProduct(value, mix.mainGain), WrappedDifference(12, mix.gainShift));
        }
    }
}

}  // namespace pav::lapnr
