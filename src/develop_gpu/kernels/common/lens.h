#pragma once

#include "develop_gpu/kernels/common/pixels.h"

/// A radius in sensor pixels as an image height, of which 4095 are 21.635 mm.
PAV_FUNCTION float ImageHeight(PAV_GLOBAL const LensInfo* lens, float radius) {
    return radius * lens->pixelPitch / 21.635F * 4095.0F;
}

/// The value at the fractions `fx` and `fy` from `p00` towards its right and its lower neighbour.
PAV_FUNCTION float Bilinear(float p00, float p01, float p10, float p11, float fx, float fy) {
    return p00 + (p01 - p00) * fx + (p10 - p00) * fy + (p11 - p01 - p10 + p00) * fx * fy;
}

typedef struct {
    int whole;
    float fraction;
} Position;

/// A position before the first element, or one that is not a number, becomes 0.
PAV_FUNCTION Position SplitPosition(float position) {
    const float bounded = fmin(fmax(position, 0.0F), 16777216.0F);
    const Position split = {(int)bounded, bounded - (float)(int)bounded};
    return split;
}

/// Past `last` the fraction becomes 1, which repeats the last element, unless it is to be kept.
PAV_FUNCTION Position NoFurtherThan(Position position, int last, bool keepFraction) {
    const Position end = {last, keepFraction ? position.fraction : 1.0F};
    return position.whole > last ? end : position;
}

/// The table is indexed by the square of the radius.
PAV_FUNCTION float GainByShadingTable(PAV_GLOBAL const LensInfo* lens, float tableScale, float radius) {
    const Position at = SplitPosition(fmin(radius * radius * tableScale, 254.0F));
    return ((float)lens->shadingTable[at.whole] * (1.0F - at.fraction) +
            (float)lens->shadingTable[at.whole + 1] * at.fraction) /
           512.0F;
}

/// The brightness that is left at an image height, 8191 being all of it.
PAV_FUNCTION float FallOff(PAV_GLOBAL const LensInfo* lens, int points, float height) {
    int k = 0;
    while (k < points && !((float)lens->peripheralRadius[k] > height)) ++k;
    if (k == 0 || k == points) return (float)lens->peripheralValue[max(k - 1, 0)];
    const float start = (float)lens->peripheralRadius[k - 1];
    const float t = (height - start) / ((float)lens->peripheralRadius[k] - start);
    return (float)lens->peripheralValue[k - 1] * (1.0F - t) + (float)lens->peripheralValue[k] * t;
}

/// What makes up for the lens's fall-off at a sample of the mosaic.
PAV_FUNCTION float ShadingGain(PAV_GLOBAL const LensInfo* lens, const ShadingParams* p, int x, int y) {
    if (p->tableScale == 0.0F && p->controlPoints == 0) return 1.0F;
    const float dx = (float)x - p->centreX;
    const float dy = (float)y - p->centreY;
    const float radius = sqrt(dx * dx + dy * dy) * p->decodeFactor;
    const float strength = lens->peripheralGain;
    const float gain =
        p->controlPoints == 0
            ? GainByShadingTable(lens, p->tableScale, radius)
            : strength / (FallOff(lens, p->controlPoints, ImageHeight(lens, radius)) / 8191.0F) +
                  (1.0F - strength);
    return fmax(fmin(gain, 8192.0F), -8192.0F);
}
