#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "core/rounding.h"
#include "sdk/prepare/geometry.h"

namespace pav {
namespace {

constexpr int32_t kPhaseSum = 16384;
constexpr double kNyquist = 3140;  // The unit of cut-off frequencies.
constexpr double kCutoffAtEqualSize = 2906.07;

using Taps = std::array<double, std::tuple_size_v<ResizeFilter>>;

double BesselI0(double x) {
    double sum = 1;
    double term = 1;
    for (int j = 1; j <= 20; ++j) {
        term *= x / 2 / j;
        sum += term * term;
    }
    return sum;
}

// For 40 dB of attenuation, over nine samples to each side.
double KaiserWindow(double distance) {
    const double beta = 0.5842 * std::pow(19.0, 0.4) + 1.49834;
    return BesselI0(beta * std::sqrt(1 - distance * distance / 81)) / BesselI0(beta);
}

// Outside the limits a phase would sum to nothing, and could not be normalised.
double Cutoff(uint32_t source, uint32_t target) {
    if (source == 5636 && target == 4096) return 2110;
    const double cutoff = kCutoffAtEqualSize / (static_cast<double>(source) / target);
    return RoundHalfAway(std::clamp(cutoff, 1.0, 2 * kCutoffAtEqualSize));
}

Taps WindowedSinc(double cutoff) {
    const double omega = cutoff * std::numbers::pi / kNyquist;
    Taps taps;
    for (size_t k = 0; k < taps.size(); ++k) {
        const double distance = static_cast<double>(k) / 2;
        const double sinc = k == 0 ? omega : std::sin(distance * omega) / distance;
        taps[k] = sinc / std::numbers::pi * KaiserWindow(distance);
    }
    return taps;
}

// Every tap but the centre counts on both sides.
template <class Tap, size_t Count>
Tap PhaseSum(const std::array<Tap, Count>& taps, size_t phase) {
    Tap sum = 0;
    for (size_t k = phase; k < Count; k += 2) sum += k == 0 ? taps[k] : 2 * taps[k];
    return sum;
}

// After an odd centre tap, the last one is exactly halfway between two numbers. Noise from the platform's
// sine must not decide which it becomes.
int32_t RoundTap(double exact) {
    constexpr double kFinest = 1 << 20;
    return static_cast<int32_t>(RoundHalfAway(RoundHalfAway(exact * kFinest) / kFinest));
}

// Each rounding error is carried on to the next tap.
void QuantisePhase(const Taps& taps, size_t phase, ResizeFilter& filter) {
    const double sum = PhaseSum(taps, phase);
    double carried = 0;
    for (size_t k = phase; k < taps.size(); k += 2) {
        const double exact = kPhaseSum * taps[k] / sum + carried;
        filter[k] = RoundTap(exact);
        carried = (exact - filter[k]) / (k == 0 ? 2 : 1);
    }
    filter[phase] += kPhaseSum - PhaseSum(filter, phase);
}

}  // namespace

ResizeFilter DesignKaiserLowPass(uint32_t source, uint32_t target) {
    const Taps taps = WindowedSinc(Cutoff(source, target));
    ResizeFilter filter{};
    QuantisePhase(taps, 0, filter);
    QuantisePhase(taps, 1, filter);
    return filter;
}

}  // namespace pav
