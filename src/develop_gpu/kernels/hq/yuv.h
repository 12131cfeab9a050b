#pragma once

// From the demosaic to the recipe an image holds unsigned luma and signed chroma, blue first.

#include "develop_gpu/kernels/common/pixels.h"

typedef struct {
    int y, u, v;
} Yuv;

PAV_FUNCTION Yuv YuvOf(Pixel pixel) {
    const Yuv yuv = {pixel.c[0], (short)pixel.c[1], (short)pixel.c[2]};
    return yuv;
}

PAV_FUNCTION int Luma(Rgb rgb) {
    return (1224 * rgb.r + 2404 * rgb.g + 468 * rgb.b) / 4096;
}

PAV_FUNCTION Rgb YuvToRgb(Yuv yuv, int limit) {
    const Rgb rgb = MakeRgb((4096 * yuv.y - 2 * yuv.u + 5742 * yuv.v + 2048) / 4096,
                            (4098 * yuv.y - 1412 * yuv.u - 2925 * yuv.v + 2048) / 4096,
                            (4095 * yuv.y + 7254 * yuv.u + 2048) / 4096);
    return Limited(rgb, limit);
}

/// Colours from 0 to a limit give a luma within it, and chroma within half of it either way.
PAV_FUNCTION Pixel RgbToYuv(Rgb rgb) {
    return MakePixel(Luma(rgb), (2048 * rgb.b - 1356 * rgb.g - 691 * rgb.r) / 4096,
                     (2048 * rgb.r - 1714 * rgb.g - 333 * rgb.b) / 4096, 0);
}
