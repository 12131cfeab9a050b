#pragma once

#include "develop_gpu/kernels/common/records.h"
#include "develop_gpu/kernels/dialect.h"

PAV_CONSTANT int kMax14 = 16383;
PAV_CONSTANT int kMax16 = 65535;

/// An element of the images that kernels hand on: three colours and a companion whose meaning each kernel
/// states. Signed values lie in it as two's complement.
typedef struct __attribute__((aligned(8))) {
    ushort c[4];
} Pixel;

typedef struct {
    int r, g, b;
} Rgb;

PAV_FUNCTION Pixel MakePixel(int first, int second, int third, int fourth) {
    const Pixel pixel = {{(ushort)first, (ushort)second, (ushort)third, (ushort)fourth}};
    return pixel;
}

PAV_FUNCTION Rgb MakeRgb(int r, int g, int b) {
    const Rgb rgb = {r, g, b};
    return rgb;
}

PAV_FUNCTION Rgb RgbOf(Pixel pixel) {
    return MakeRgb(pixel.c[0], pixel.c[1], pixel.c[2]);
}

PAV_FUNCTION Pixel OpaquePixel(Rgb rgb) {
    return MakePixel(rgb.r, rgb.g, rgb.b, kMax16);
}

PAV_FUNCTION Rgb Limited(Rgb rgb, int limit) {
    return MakeRgb(clamp(rgb.r, 0, limit), clamp(rgb.g, 0, limit), clamp(rgb.b, 0, limit));
}

/// Limits to what two's complement holds beside a largest value of `limit`.
PAV_FUNCTION int LimitSigned(int value, int limit) {
    return clamp(value, -limit - 1, limit);
}

PAV_FUNCTION int Magnitude(int value) {
    return (int)abs(value);
}

/// Towards zero. A frame's metadata can make any float, so values beyond 2^30 saturate, and NaN with them.
PAV_FUNCTION int Truncate(float value) {
    return (int)fmin(fmax(value, -1073741824.0F), 1073741824.0F);
}

PAV_FUNCTION bool IsInside(Extent size, int x, int y) {
    return x < size.width && y < size.height;
}

/// Folds a position into 0 .. `count` - 1 about the outermost elements, which keeps a mosaic's colours.
PAV_FUNCTION int Mirror(int position, int count) {
    if (position >= 0 && position < count) return position;
    const int period = max(2 * count - 2, 1);
    const int phase = Magnitude(position) % period;
    return min(phase, period - phase);
}

/// The index of an element that a filter reads, which may lie a few steps outside the plane.
PAV_FUNCTION int NeighbourIndex(Extent size, int x, int y) {
    return Mirror(y, size.height) * size.width + Mirror(x, size.width);
}

/// The value halfway between `b` and `c` in a run of four: (-0.125, 0.78125, 0.78125, -0.125) / 1.3125.
PAV_FUNCTION int Midpoint(int a, int b, int c, int d) {
    return (25 * (b + c) - 4 * (a + d) + 21) / 42;
}

/// Moves `value` towards zero by `threshold`, but not past it.
PAV_FUNCTION int Cored(int value, int threshold) {
    return value > 0 ? max(value - threshold, 0) : min(value + threshold, 0);
}
