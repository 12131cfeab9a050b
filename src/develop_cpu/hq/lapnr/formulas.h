#pragma once

// The per-sample arithmetic of the pyramid noise reduction, for the CPU passes and the GPU kernels alike. It
// is in the kernels' dialect; C++ includes it through host_formulas.h. Whatever a parameter word touches
// wraps at 32 bits, so every function is defined for every set.

#include "develop_cpu/hq/lapnr/records.h"

PAV_FUNCTION int WrappedSum(int a, int b) {
    return (int)((unsigned)a + (unsigned)b);
}

PAV_FUNCTION int WrappedDifference(int a, int b) {
    return (int)((unsigned)a - (unsigned)b);
}

PAV_FUNCTION int WrappedProduct(int a, int b) {
    return (int)((unsigned)a * (unsigned)b);
}

PAV_FUNCTION int ShiftedDown(int value, int count) {
    return value >> (count & 31);
}

PAV_FUNCTION int LimitTo15Bits(int value) {
    return clamp(value, -16384, 16383);
}

/// The pyramid of a small mosaic, of 2 x 2 samples or more, ends with the last level that has any.
PAV_FUNCTION int CoarsestLevel(int width, int height) {
    int level = kNrLevels - 1;
    while (level > 1 && min(width, height) >> level == 0) --level;
    return level;
}

/// Where a colour lies in its cell of the mosaic.
PAV_FUNCTION int SiteColumn(int color) {
    return (color ^ 1) & 1;
}

PAV_FUNCTION int SiteRow(int color) {
    return color >> 1;
}

/// The distance of the shrink's outer taps from `position`. At an edge they fall on the middle one.
PAV_FUNCTION int ShrinkReach(int position, int count) {
    return position >= 2 && position + 2 < count ? 2 : 0;
}

/// The median leaves the last one to three columns of a level as they are.
PAV_FUNCTION int MedianColumns(int width) {
    return (width - 1) / 3 * 3;
}

/// A point of a coring curve, which is the sum of the two.
typedef struct {
    int rise;
    int offset;
} NrCoringPoint;

PAV_FUNCTION int BySegment(NrCoring coring, int magnitude, int first, int second, int third) {
    const int beyondFirst = magnitude < coring.knee[1] ? second : third;
    return magnitude < coring.knee[0] ? first : beyondFirst;
}

PAV_FUNCTION NrCoringPoint CoringPoint(NrCoring c, int magnitude) {
    const int knee = BySegment(c, magnitude, 0, c.knee[0], c.knee[1]);
    const int gradient = BySegment(c, magnitude, c.gradient[0], c.gradient[1], c.gradient[2]);
    const int shift = BySegment(c, magnitude, c.shift[0], c.shift[1], c.shift[2]);
    const NrCoringPoint point = {
        ShiftedDown(WrappedProduct(WrappedDifference(magnitude, knee), gradient), shift),
        BySegment(c, magnitude, 0, c.offset[1], c.offset[2])};
    return point;
}

PAV_FUNCTION int CoredMagnitude(NrCoring coring, int magnitude) {
    const NrCoringPoint point = CoringPoint(coring, magnitude);
    return LimitTo15Bits(WrappedSum(LimitTo15Bits(point.rise), point.offset));
}

PAV_FUNCTION int DeadZoneStrength(PAV_GLOBAL const NrY2bc* y2bc, int smooth) {
    const int strength = y2bc->curve[clamp(smooth >> 6, 0, kNrStrengthEntries - 1)];
    const int master = y2bc->master;
    return master != 0 ? WrappedProduct(strength, master) >> 6 : strength;
}

/// `detail` is a sample less the expansion of the next coarser level.
PAV_FUNCTION int CoreLuminance(NrPlaneRecord record, int strength, int detail) {
    const int deadZone = ShiftedDown(WrappedProduct(record.deadZone, strength), record.deadZoneShift);
    const int magnitude = max(WrappedDifference((int)abs(detail), deadZone), 0);
    const int positive = CoredMagnitude(record.positive, magnitude);
    const int negative = -CoredMagnitude(record.negative, magnitude);
    return detail >= 0 ? positive : negative;
}

PAV_FUNCTION int CoreChroma(NrCoring coring, int detail) {
    const NrCoringPoint point = CoringPoint(coring, (int)abs(detail));
    const int magnitude = WrappedSum(point.rise, point.offset);
    return LimitTo15Bits(detail >= 0 ? magnitude : WrappedDifference(0, magnitude));
}

PAV_FUNCTION int MixBack(PAV_GLOBAL const NrSimpleMix* mix, int rebuilt, int unfiltered) {
    const int filtered = max(rebuilt, 0);
    const int index = ShiftedDown(WrappedDifference(filtered, mix->setup), mix->indexShift);
    const int share = clamp(mix->curve[clamp(index, 0, kNrMixEntries - 1)] >> 3, 0, 1024);
    return min(((1024 - share) * filtered + share * unfiltered) / 1024, 32767);
}

PAV_FUNCTION int NearerToZero(int a, int b) {
    return abs(a) < abs(b) ? a : b;
}

/// Red or blue less green. False colour shows against one green only, so `alpha` leans towards the least of
/// the differences from either green and from their mean.
PAV_FUNCTION int ColorDifference(int color, int green1, int green2, int alpha) {
    const int plain = color - ((green1 + green2) >> 1);
    const int least = NearerToZero(plain, NearerToZero(color - green1, color - green2));
    return WrappedSum(32 * plain, WrappedProduct(alpha, least - plain)) >> 5;
}
