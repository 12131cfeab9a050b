/*
 * Computes the tone curves in double precision, from linear light to signal and back. Curves whose
 * formula holds only for input from zero upwards go through Mirrored, so that no logarithm or
 * power meets a negative argument. Signals may pass 1 or fall below 0, so a caller has to limit
 * them to its code range. Several constants are worked out from others at start-up, in the order
 * in which they stand, so a constant must follow those it uses.
 */
#include "core/transfer_functions.h"

#include <cmath>
#include <numbers>

#include "core/monotone_curve.h"

namespace pav {
namespace {

// Continues a curve below zero by point symmetry.
template <class Curve>
double Mirrored(double x, Curve curve) {
    return x < 0 ? -curve(-x) : curve(x);
}

namespace orsan_log {
constexpr double kScale = 10.1596;
constexpr double kSlope = 0.529136;
constexpr double kBlack = 0.0730598;

double Unscaled(double linear) {
    return std::log10(linear * kScale + 1) * kSlope + kBlack;
}

const double kPeak = std::pow(2.0, 17.0 / 12) * 3;
// Dividing by this, about 1.087, puts the peak of about 8.009 at signal 1.
const double kPeakSignal = Unscaled(kPeak);
}  // namespace orsan_log

namespace orsan_log2 {
constexpr double kScale = 87.09937546;
constexpr double kSlope = 0.122411586;
constexpr double kBlack = 0.035388128;
}  // namespace orsan_log2

namespace wide {
// Where BT.709 hands over to its logarithmic extension.
const double kKnee = std::pow(0.5450409463148317, 1 / 0.45);
constexpr double kLogOffset = 0.119326;
// 0.49455 is 1.099 x 0.45, so this is BT.709's slope at the knee times the distance to the offset,
// which gives the logarithm the same slope there. Subtracting kLogAtKnee and adding 0.5 then makes
// the values meet too: BT.709 reaches 0.5 at the knee, near 0.26.
const double kLogSlope = std::pow(kKnee, -0.55) * 0.49455 * (kKnee - kLogOffset);
const double kLogAtKnee = kLogSlope * std::log(kKnee - kLogOffset);
const double kFilmWhite = 255 / (1 - std::pow(10.0, -1.9666666666666666));

// A print-film look: a polynomial of the 10-bit printing density `p`.
double Film(double linear) {
    // kFilmWhite is chosen so that linear 0 gives a density of 95 and linear 1 gives 685. The
    // logarithm's argument therefore stays positive for input from zero upwards.
    const double p = 300 * std::log10((linear * 255 + kFilmWhite - 255) / kFilmWhite) + 685;
    const double code = 1.585517e-14 * IntPower(p, 6) - 4.235799e-11 * IntPower(p, 5) +
                        3.904891e-8 * IntPower(p, 4) - 1.584447e-5 * IntPower(p, 3) +
                        0.004399267 * IntPower(p, 2) - 0.1050862 * p + 45;
    // The same as dividing by 876: code 64 gives 0 and code 940 gives 1.
    return (code - 64) / 219 * 0.25;
}

double ExtendedBT709(double linear) {
    return linear < kKnee ? LinearToBT709(linear)
                          : kLogSlope * std::log(linear - kLogOffset) + 0.5 - kLogAtKnee;
}
}  // namespace wide

// A linear toe, a power and a shoulder, with the constants that join them without a kink.
namespace rolloff {
constexpr double kPower = 1 / 2.6;
constexpr double kToeEnd = 0.022;
constexpr double kLimit = 400;
constexpr double kCeiling = 1.064;
constexpr double kGrey = 0.2;
const double kAtToeEnd = std::pow(kToeEnd, kPower);
// Solved so that toe and power share value and slope at kToeEnd, where both give about 0.103. With
// kScale at 1 - kOffset the power would pass through 1 at linear 1.
const double kOffset = (kAtToeEnd * kPower - kAtToeEnd) / (1 - kAtToeEnd + kAtToeEnd * kPower);
const double kScale = 1 - kOffset;
const double kToeSlope = std::pow(kToeEnd, kPower - 1) * kScale * kPower;
// The power reaches 0.5 here, at about 0.233, and the shoulder takes over.
const double kKnee = std::pow((0.5 - kOffset) / kScale, 2.6);
const double kStopsAtLimit = std::log2(2000.0);
const double kShoulderStops = kStopsAtLimit - std::log2(kKnee / kGrey);
// The shoulder is a power of the stops left to kLimit. This exponent, about 3.38, matches the
// slope per stop of the middle part at the knee; 0.564 is kCeiling - 0.5, the height still to
// climb.
const double kShoulderPower = std::pow(kKnee / kGrey, kPower) * std::pow(kGrey, kPower) * kScale *
                              std::numbers::ln2 * kPower * kShoulderStops / 0.564;
const double kShoulderScale = 0.564 / std::pow(kShoulderStops, kShoulderPower);

double Positive(double linear) {
    if (linear < kToeEnd) return kToeSlope * linear;
    if (linear < kKnee) return std::pow(linear, kPower) * kScale + kOffset;
    // Past the limit the stops left turn negative, and a fractional power of them would be NaN.
    if (linear >= kLimit) return kCeiling;
    return kCeiling - std::pow(kStopsAtLimit - std::log2(linear / kGrey), kShoulderPower) * kShoulderScale;
}
}  // namespace rolloff

}  // namespace

double OrsanLogPeak() {
    return orsan_log::kPeak;
}

// Not mirrored: below about -0.098, which is -1 / kScale, the logarithm yields NaN. Linear 0 gives
// about 0.067, not 0.
double LinearToOrsanLog(double linear) {
    return orsan_log::Unscaled(linear) / orsan_log::kPeakSignal;
}

double OrsanLogToLinear(double signal) {
    return (std::pow(10.0, (signal * orsan_log::kPeakSignal - orsan_log::kBlack) / orsan_log::kSlope) - 1) /
           orsan_log::kScale;
}

// Black is added outside the mirror, so the curve is symmetric about signal 0.0354 and negative
// light falls below it. The inverse has to subtract black before it mirrors.
double LinearToOrsanLog2(double linear) {
    return orsan_log2::kBlack + Mirrored(linear, [](double x) {
               return orsan_log2::kSlope * std::log(orsan_log2::kScale * x + 1);
           });
}

double OrsanLog2ToLinear(double signal) {
    return Mirrored(signal - orsan_log2::kBlack,
                    [](double c) { return (std::exp(c / orsan_log2::kSlope) - 1) / orsan_log2::kScale; });
}

// OrsanLog2 with its 876 legal steps recast to 1023 full ones: black is (0.035388128 x 876 + 64) /
// 1023, or 95 / 1023.
double FullOrsanLog2ToLinear(double signal) {
    return Mirrored(signal - 0.092864125,
                    [](double c) { return (std::pow(10.0, c / 0.24136077) - 1) / 87.099375; });
}

// The two logarithmic offsets lie equally far from 0.073059361, so the curve is symmetric about
// black without Mirrored. The pieces meet at the limits: at 0.014 both give about 0.1054.
double LinearToOrsanLog3(double linear) {
    const auto logPart = [](double x) {
        return 0.42889912 * std::log(14.98325 * x + 1) / std::numbers::ln10;
    };
    if (linear < -0.014) return 0.07623209 - logPart(-linear);
    if (linear < 0.014) return 2.3069815 * linear + 0.073059361;
    return logPart(linear) + 0.069886632;
}

double LinearToBT709(double linear) {
    return Mirrored(linear, [](double x) { return x < 0.018 ? 4.5 * x : 1.099 * std::pow(x, 0.45) - 0.099; });
}

double LinearToWide(double linear) {
    // The film polynomial meets code 64 only approximately at black, so zero is answered directly.
    if (linear == 0) return 0;
    return Mirrored(linear, [](double x) { return (wide::ExtendedBT709(x) + wide::Film(x)) / 2; });
}

double LinearToRolloff(double linear) {
    return Mirrored(linear, rolloff::Positive);
}

// Luminance 1 gives 1, since c1 + c2 equals 1 + c3 for the default constants. Luminance 0 gives c1
// to the power m2, a tiny positive signal rather than 0.
double LuminanceToPQ(double luminance, const PQConstants& pq) {
    return Mirrored(luminance, [&](double x) {
        const double power = std::pow(x, pq.m1);
        return std::pow((pq.c1 + pq.c2 * power) / (1 + pq.c3 * power), pq.m2);
    });
}

double SceneToHLG(double scene) {
    return Mirrored(scene, [](double x) {
        // Both branches give 0.5 at 1/12, and the logarithm reaches 1 at scene 1.
        return x < 1.0 / 12 ? std::sqrt(3 * x) : 0.17883277 * std::log(12 * x - 0.28466892) + 0.55991073;
    });
}

// In the toe the result is the code plus 448, so code 64 gives black, 512. A 12-bit code is passed
// in divided by 4.
double RawCodeToLinear(double code10) {
    // A straight toe up to code 227, then ever steeper. The point at 228 gives the join its slope.
    constexpr CurvePoint kPoints[] = {{0, 448},    {227, 675},   {228, 676},    {512, 1480},
                                      {700, 3323}, {940, 10894}, {1000, 14855}, {1019, 16383}};
    return MonotoneCurve(kPoints, code10);
}

double IntPower(double x, int n) {
    double result = 1;
    // Walks the bits of n from the lowest: for n = 5 it multiplies in x and x^4. A negative odd
    // `rest` leaves -1, hence the test against 0 rather than for 1.
    for (int rest = n; rest != 0; rest /= 2, x *= x) {
        if (rest % 2 != 0) result *= x;
    }
    return n < 0 ? 1 / result : result;
}

}  // namespace pav
