/*
 * Turns the processed image into finished colours, to be stored as pixels again or packed for
 * output. RecipeColor adds the detail to luma before the curves and the LUT, while DebayeredColor
 * applies the tone curve to YUV input and passes RGB input through. The macros at the end make
 * kernels from these two functions.
 */
#pragma once

// The end of the high-quality chain: detail, curves and LUT, and packing.

#include "develop_gpu/kernels/common/output_kernels.h"
#include "develop_gpu/kernels/common/raw_input.h"
#include "develop_gpu/kernels/hq/records.h"
#include "develop_gpu/kernels/hq/yuv.h"

PAV_FUNCTION float ShadowGain(const ShadowParams* shadows, float luma) {
    for (int zone = 0; zone < 4; ++zone) {
        // The zones double in width from the pedestal up: with a span of 100 they end 100, 300,
        // 700 and 1500 above it. The first match counts, and brighter luma keeps a gain of 1.
        if (luma < (float)(((2 << zone) - 1) * shadows->span + kPedestal)) return shadows->gains[zone];
    }
    return 1.0F;
}

PAV_FUNCTION int WithDetail(const HqOutputParams* p, int luma, int detail) {
    // The zone is chosen by luma before exposure, and detail was measured at that level too, so it
    // is multiplied by `edgeGain` again. With `edgeGain` 2, luma 4000, detail -100 and a zone gain
    // of 0.5, the zone is that of 2000 and the result 3900.
    const float gain = detail > 0 ? 1.0F : ShadowGain(&p->shadows, (float)luma / p->edgeGain);
    return (int)((float)luma + (float)detail * p->edgeGain * gain);
}

PAV_FUNCTION Rgb RecipeColor(const Sources* sources, const HqOutputParams* p, int x, int y) {
    const int index = NeighbourIndex(p->size, x, y);
    Yuv yuv = YuvOf(sources->image[index]);
    // Without a detail buffer luma stays as it is.
    if (sources->detail) yuv.y = WithDetail(p, yuv.y, sources->detail[index]);
    return ThroughCurvesAndLut(sources, p->curveLimit, YuvToRgb(yuv, p->maxValue));
}

/// The tone curve alone.
PAV_FUNCTION Rgb DebayeredColor(const Sources* sources, const HqOutputParams* p, int x, int y) {
    const Pixel pixel = sources->image[NeighbourIndex(p->size, x, y)];
    return p->isYuv ? ThroughCurve(sources->toneCurve, YuvToRgb(YuvOf(pixel), p->maxValue)) : RgbOf(pixel);
}

/// Before the distortion step the colours go back into the image; `out` may be `image`.
#define PAV_RECIPE_KERNEL(name, Develop)                                                  \
    PAV_KERNEL(name, (PAV_GLOBAL Pixel * out, PAV_SOURCE_PARAMETERS, HqOutputParams p)) { \
        const int x = WorkItemX();                                                        \
        const int y = WorkItemY();                                                        \
        if (!IsInside(p.size, x, y)) return;                                              \
        const Sources sources = PAV_SOURCES;                                              \
        out[y * p.size.width + x] = OpaquePixel(Develop(&sources, &p, x, y));             \
    }

PAV_RECIPE_KERNEL(processHQ_Recipe, RecipeColor)
PAV_RECIPE_KERNEL(processHQ_Recipe2, DebayeredColor)

PAV_OUTPUT_KERNELS(processHQ_Recipe_G, HqOutputParams, RecipeColor)
PAV_OUTPUT_KERNELS(processHQ_Pack, HqOutputParams, DebayeredColor)
