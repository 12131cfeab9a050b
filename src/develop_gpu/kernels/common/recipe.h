#pragma once

// From linear colours to output codes: gains, matrix, curves and the 3D LUT.

#include "develop_gpu/kernels/common/pixels.h"

/// What the last kernels of a chain read. Whatever a frame does without is null.
typedef struct {
    PAV_GLOBAL const Pixel* image;
    PAV_GLOBAL const short* detail;
    PAV_GLOBAL const ushort* inputCurve;
    PAV_GLOBAL const ushort* toneCurve;
    PAV_GLOBAL const ushort* outputCurve;
    PAV_GLOBAL const ushort* lut3d;
} Sources;

/// The members of `Sources` as a kernel's parameters, and the record made of them.
#define PAV_SOURCE_PARAMETERS                                                                           \
    PAV_GLOBAL const Pixel *image, PAV_GLOBAL const short *detail, PAV_GLOBAL const ushort *inputCurve, \
        PAV_GLOBAL const ushort *toneCurve, PAV_GLOBAL const ushort *outputCurve,                       \
        PAV_GLOBAL const ushort *lut3d
#define PAV_SOURCES \
    { image, detail, inputCurve, toneCurve, outputCurve, lut3d }

/// `rgb` must lie within the curve. A null curve changes nothing.
PAV_FUNCTION Rgb ThroughCurve(PAV_GLOBAL const ushort* curve, Rgb rgb) {
    return curve ? MakeRgb(curve[rgb.r], curve[rgb.g], curve[rgb.b]) : rgb;
}

/// How far `value` lies above black after its channel's gain; never further than `white`.
PAV_FUNCTION int Balanced(const ColorParams* color, int channel, int value) {
    const int64 scaled = (int64)(value - color->black) * color->gain[channel] / color->reference[channel];
    return (int)clamp(scaled, (int64)-1073741824, (int64)color->white);
}

/// The white balance of a log-coded frame, which needs no matrix.
PAV_FUNCTION Rgb ThroughGains(const ColorParams* color, Rgb rgb) {
    const Rgb balanced =
        MakeRgb(Balanced(color, 0, rgb.r) + color->black, Balanced(color, 1, rgb.g) + color->black,
                Balanced(color, 2, rgb.b) + color->black);
    return Limited(balanced, color->white);
}

/// `r`, `g` and `b` are counted from black, and the result from 0.
PAV_FUNCTION Rgb ThroughMatrix(const ColorParams* color, float r, float g, float b) {
    const float* m = color->matrix;
    const float black = (float)color->black;
    const Rgb mixed = MakeRgb(Truncate(m[0] * r + m[1] * g + m[2] * b + black),
                              Truncate(m[3] * r + m[4] * g + m[5] * b + black),
                              Truncate(m[6] * r + m[7] * g + m[8] * b + black));
    return Limited(mixed, color->white);
}

/// Tetrahedral interpolation in a cube of 33 x 33 x 33 triplets, at 64 steps per cell.
PAV_FUNCTION Rgb ThroughLut(PAV_GLOBAL const ushort* lut, Rgb rgb) {
    const int redStep = 3;
    const int greenStep = 33 * redStep;
    const int blueStep = 33 * greenStep;
    const int r = (rgb.r >> 5) % 64;
    const int g = (rgb.g >> 5) % 64;
    const int b = (rgb.b >> 5) % 64;

    // The path across the cell takes the axis of the largest fraction first and that of the smallest last.
    // Where two fractions are equal, the corner between them has no weight.
    const int largest = max(r, max(g, b));
    const int smallest = min(r, min(g, b));
    const int middle = r + g + b - largest - smallest;
    const int origin = (rgb.r >> 11) * redStep + (rgb.g >> 11) * greenStep + (rgb.b >> 11) * blueStep;
    const int opposite = origin + redStep + greenStep + blueStep;
    const int second = origin + (r == largest ? redStep : g == largest ? greenStep : blueStep);
    const int third = opposite - (r == smallest ? redStep : g == smallest ? greenStep : blueStep);

    int sums[3];
    for (int c = 0; c < 3; ++c) {
        sums[c] = (64 - largest) * lut[origin + c] + (largest - middle) * lut[second + c] +
                  (middle - smallest) * lut[third + c] + smallest * lut[opposite + c];
    }
    return MakeRgb(sums[0] >> 6, sums[1] >> 6, sums[2] >> 6);
}

/// `curveLimit` caps what the output curve gives.
PAV_FUNCTION Rgb ThroughCurvesAndLut(const Sources* sources, int curveLimit, Rgb linear) {
    const Rgb toned = ThroughCurve(sources->toneCurve, linear);
    const Rgb coded = Limited(ThroughCurve(sources->outputCurve, toned), curveLimit);
    return sources->lut3d ? ThroughLut(sources->lut3d, coded) : coded;
}
