/*
 * Computes each output pixel on demand from the image of the horizontal pass. StdColor adds the
 * green detail and then applies the input curve, matrix or gains, output curves and lookup table;
 * ResizedStdColor calls it for one row or for four and interpolates the finished colours. The
 * kernels at the end differ in which of the two they call and in whether they pack the result or
 * store it as an image.
 */
#pragma once

// The end of the standard chain: colour detail, the recipe, a half-height frame's resize, and packing.

#include "develop_gpu/kernels/common/output_kernels.h"
#include "develop_gpu/kernels/std/horizontal_pass.h"

/// Gives all three colours what the sharp green has over the smooth one.
PAV_FUNCTION Rgb WithColorDetail(const Sources* sources, const StdOutputParams* p, int x, int y) {
    // The row may lie outside the image, as -1 does when the resize asks for the row above the
    // first one.
    const int index = NeighbourIndex(p->size, x, y);
    const Pixel pixel = sources->image[index];
    // `detail` is null when there is no separate detail plane, and the sharp green then stands
    // alone.
    const int sharp = pixel.c[kSharpGreen] + (sources->detail ? sources->detail[index] : 0);
    // The gain counts in 32nds: a difference of 10 with a gain of 48 adds 480 >> 5 = 15 to each
    // colour. Equal amounts leave the differences between the colours as they were, until the
    // limit cuts one off.
    const int detail = ((sharp - pixel.c[kGreen]) * p->detailGain) >> 5;
    return Limited(MakeRgb(pixel.c[kRed] + detail, pixel.c[kGreen] + detail, pixel.c[kBlue] + detail),
                   p->maxValue);
}

PAV_FUNCTION float Exposed(const ColorParams* color, int channel, int value) {
    // Stays in floating point, so the matrix receives the fraction too.
    return (float)Balanced(color, channel, value) * color->exposure;
}

PAV_FUNCTION Rgb StdColor(const Sources* sources, const StdOutputParams* p, int x, int y) {
    const Rgb codes = WithColorDetail(sources, p, x, y);
    // A positive shift means that the recipe is skipped: the codes are only scaled up, and no
    // curve or matrix is applied.
    if (p->codeShift > 0)
        return MakeRgb(codes.r << p->codeShift, codes.g << p->codeShift, codes.b << p->codeShift);
    const ColorParams* color = &p->color;
    const Rgb in = ThroughCurve(sources->inputCurve, codes);
    // Exposure is applied here for raw input only; other input goes through its gains instead.
    const Rgb linear = color->isRaw ? ThroughMatrix(color, Exposed(color, kRed, in.r),
                                                    Exposed(color, kGreen, in.g), Exposed(color, kBlue, in.b))
                                    : ThroughGains(color, in);
    return ThroughCurvesAndLut(sources, p->curveLimit, linear);
}

/// `x` and `y` are counted in the resized image.
PAV_FUNCTION Rgb ResizedStdColor(const Sources* sources, const StdOutputParams* p, int x, int y) {
    const bool betweenRows = p->stretch == kStretchRows && y % 2 != 0;
    const int column = p->stretch == kStretchColumns ? p->firstColumn + 2 * x : x;
    // Even rows are copies, odd ones lie between two source rows. Row 4 reads source row 2, while
    // row 5 starts at 2 - 1 = 1 and reads rows 1 to 4, to land midway between 2 and 3.
    const int firstRow = p->stretch == kStretchRows ? y / 2 - (betweenRows ? 1 : 0) : y;
    Rgb rows[4];
    int count = 0;
    PAV_KEEP_LOOP
    do {
        // Runs once when no interpolation is needed, since `betweenRows` is tested before the
        // count goes up. Otherwise it fills all four rows, at the cost of four full colour
        // computations.
        rows[count] = StdColor(sources, p, column, firstRow + count);
    } while (betweenRows && ++count < 4);
    if (!betweenRows) return rows[0];
    return Limited(MakeRgb(Midpoint(rows[0].r, rows[1].r, rows[2].r, rows[3].r),
                           Midpoint(rows[0].g, rows[1].g, rows[2].g, rows[3].g),
                           Midpoint(rows[0].b, rows[1].b, rows[2].b, rows[3].b)),
                   kMax16);
}

// StdColor ignores `stretch` and `firstColumn`, so a kernel that has to resize must be built on
// ResizedStdColor.
PAV_OUTPUT_KERNELS(processPack, StdOutputParams, ResizedStdColor)
PAV_OUTPUT_KERNELS(processFPG, StdOutputParams, StdColor)

#ifdef PAV_OPENCL

PAV_OUTPUT_KERNELS(processFG, StdOutputParams, StdColor)

// A resized picture is developed into an image of its own size, and then packed.

#define PAV_RESIZING_KERNEL(name)                                                                        \
    PAV_KERNEL(name, (PAV_GLOBAL Pixel * out, Area picture, PAV_SOURCE_PARAMETERS, StdOutputParams p)) { \
        const int x = WorkItemX();                                                                       \
        const int y = WorkItemY();                                                                       \
        if (x >= picture.width || y >= picture.height) return;                                           \
        const Sources sources = PAV_SOURCES;                                                             \
        out[y * picture.width + x] =                                                                     \
            OpaquePixel(ResizedStdColor(&sources, &p, picture.x + x, picture.y + y));                    \
    }

PAV_RESIZING_KERNEL(processFPH)
PAV_RESIZING_KERNEL(processFPI)
PAV_OUTPUT_KERNELS(processG, Extent, FinishedColor)

#else

PAV_OUTPUT_KERNELS(processF, StdOutputParams, StdColor)
PAV_OUTPUT_KERNELS(processFPHG, StdOutputParams, ResizedStdColor)
PAV_OUTPUT_KERNELS(processFPIG, StdOutputParams, ResizedStdColor)

#endif
