#pragma once

// The colour step, from YUV to YUV: the input curve, then exposure and matrix, or the white balance.

#include "develop_gpu/kernels/common/recipe.h"
#include "develop_gpu/kernels/hq/yuv.h"

PAV_FUNCTION float ExposedAboveBlack(const ColorParams* color, int value) {
    return (float)Truncate((float)(value - color->black) * color->exposure);
}

PAV_FUNCTION Pixel ColorStep(PAV_GLOBAL const ushort* inputCurve, const ColorParams* color, Rgb codes) {
    const Rgb in = ThroughCurve(inputCurve, codes);
    return RgbToYuv(color->isRaw
                        ? ThroughMatrix(color, ExposedAboveBlack(color, in.r), ExposedAboveBlack(color, in.g),
                                        ExposedAboveBlack(color, in.b))
                        : ThroughGains(color, in));
}

PAV_KERNEL(processHQ_wbRGB,
           (PAV_GLOBAL const Pixel* in, PAV_GLOBAL Pixel* out, PAV_GLOBAL const ushort* inputCurve,
            Extent size, ColorParams color, int maxCode)) {
    const int x = WorkItemX();
    const int y = WorkItemY();
    if (!IsInside(size, x, y)) return;
    const int index = y * size.width + x;
    out[index] = ColorStep(inputCurve, &color, YuvToRgb(YuvOf(in[index]), maxCode));
}

/// Takes only the luma from `in`. `chroma` holds B - G and R - G of each pixel, from the noise reduction.
PAV_KERNEL(processHQ_wbRGB_NR,
           (PAV_GLOBAL const Pixel* in, PAV_GLOBAL Pixel* out, PAV_GLOBAL const short* chroma,
            PAV_GLOBAL const ushort* inputCurve, Extent size, ColorParams color, int maxCode)) {
    const int x = WorkItemX();
    const int y = WorkItemY();
    if (!IsInside(size, x, y)) return;
    const int index = y * size.width + x;
    const int blue = chroma[2 * index];
    const int red = chroma[2 * index + 1];
    const int green = clamp((256 * in[index].c[0] - 29 * blue - 77 * red) / 256, 0, maxCode);
    out[index] = ColorStep(inputCurve, &color, Limited(MakeRgb(red + green, green, blue + green), maxCode));
}
