#pragma once

namespace pav {

// The mathematics behind the tone curves. Linear light is 1.0 at reference white and may be negative; a
// signal runs from 0 at black to 1, before it is scaled to a code range.

/// The linear value at the top of the OrsanLog range, 2^(17/12) x 3.
double OrsanLogPeak();

/// OrsanLog, scaled so that its peak gives 1. Linear values far below 0 give minus infinity or NaN.
double LinearToOrsanLog(double linear);
double OrsanLogToLinear(double signal);

double LinearToOrsanLog2(double linear);
double OrsanLog2ToLinear(double signal);

/// OrsanLog2 of a signal that spans the full code range, black at 0.092864125.
double FullOrsanLog2ToLinear(double signal);

double LinearToOrsanLog3(double linear);
double LinearToBT709(double linear);

/// The wide-range curve, Halvo: the mean of a film-like curve and of BT.709 extended by a logarithm.
double LinearToWide(double linear);

/// The DCI curve: a power of 1/2.6 with a linear toe, rolling off to 1.064 at 400.
double LinearToRolloff(double linear);

struct PQConstants {
    double m1 = 0.1593017578125;
    double m2 = 78.84375;
    double c1 = 0.8359375;
    double c2 = 18.8515625;
    double c3 = 18.6875;
};

/// ST 2084, where `luminance` 1.0 is 10,000 cd/m2.
double LuminanceToPQ(double luminance, const PQConstants& pq = {});

/// BT.2100 HLG, where `scene` 1.0 is the peak.
double SceneToHLG(double scene);

/// The sensor's raw transfer undone: a 10-bit code, fractions allowed, to 14-bit linear with black at 512.
double RawCodeToLinear(double code10);

/// x to the power n by repeated squaring.
double IntPower(double x, int n);

}  // namespace pav
