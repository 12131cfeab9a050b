#pragma once

// The chroma pass: from the mosaic to blue and red less green at every pixel.

#include "develop_gpu/kernels/common/median.h"
#include "develop_gpu/kernels/nr/pyramid.h"

/// The sample at (`x`, `y`), or `standIn` when that lies outside the mosaic.
PAV_FUNCTION int SampleOr(PAV_GLOBAL const short* mosaic, Extent size, int x, int y, int standIn) {
    return x >= 0 && y >= 0 && IsInside(size, x, y) ? mosaic[y * size.width + x] : standIn;
}

/// Each colour is the mean of its nearest samples: the pixel's own, two or four.
PAV_KERNEL(processKRT_separatePlane_CNR,
           (PAV_GLOBAL const short* mosaic, PAV_GLOBAL short* colors, Extent size)) {
    const int x = WorkItemX();
    const int y = WorkItemY();
    if (!IsInside(size, x, y)) return;
    const int index = y * size.width + x;
    for (int color = 0; color < kNrColors; ++color) {
        const int dx = (x ^ SiteColumn(color)) & 1;
        const int dy = (y ^ SiteRow(color)) & 1;
        int sum = 2;
        for (int corner = 0; corner < 4; ++corner) {
            sum += SampleOr(mosaic, size, corner & 1 ? x + dx : x - dx, corner & 2 ? y + dy : y - dy,
                            mosaic[index]);
        }
        colors[index * kNrColors + color] = (short)(sum / 4);
    }
}

/// The edges are repeated outwards.
PAV_FUNCTION int DifferenceAt(PAV_GLOBAL const short* colors, int color, int alpha, Extent size, int x,
                              int y) {
    const int index = clamp(y, 0, size.height - 1) * size.width + clamp(x, 0, size.width - 1);
    PAV_GLOBAL const short* element = colors + index * kNrColors;
    return (short)ColorDifference(element[color], element[kNrGreen1], element[kNrGreen2], alpha);
}

PAV_FUNCTION int MedianDifference(PAV_GLOBAL const short* colors, int color, int alpha, Extent size, int x,
                                  int y) {
    int values[9];
    for (int i = 0; i < 9; ++i)
        values[i] = DifferenceAt(colors, color, alpha, size, x + i % 3 - 1, y + i / 3 - 1);
    return Median9(values);
}

/// From colours to differences, without false colour and through the median.
PAV_KERNEL(processKRT_nise_med, (PAV_GLOBAL const short* colors, PAV_GLOBAL short* differences,
                                 PAV_GLOBAL const LAPNR_PARAM_SET_T* set, Extent size, int level)) {
    const int x = WorkItemX();
    const int y = WorkItemY();
    if (!IsInside(size, x, y)) return;
    const int alpha = set->alpha[level];
    const bool filtered = set->medianEnable[level] == 1 && x < MedianColumns(size.width);
    for (int c = 0; c < kNrDifferences; ++c) {
        const int color = c == 0 ? kNrBlue : kNrRed;
        differences[(y * size.width + x) * kNrDifferences + c] =
            (short)(filtered ? MedianDifference(colors, color, alpha, size, x, y)
                             : DifferenceAt(colors, color, alpha, size, x, y));
    }
}

/// The last level with coefficients carries the coarse colour too.
PAV_KERNEL(processKRT_calculateCPP,
           (PAV_GLOBAL const short* smooth, PAV_GLOBAL const short* coarse, PAV_GLOBAL short* coefficients,
            PAV_GLOBAL const LAPNR_PARAM_SET_T* set, Extent size, int level, int isLast)) {
    const int x = WorkItemX();
    const int y = WorkItemY();
    if (!IsInside(size, x, y)) return;
    for (int c = 0; c < kNrDifferences; ++c) {
        const int index = (y * size.width + x) * kNrDifferences + c;
        const int expanded = Expanded(coarse + c, kNrDifferences, size, x, y);
        const int cored = CoreChroma(set->chroma[level], smooth[index] - expanded);
        coefficients[index] = (short)LimitTo16Bits(isLast ? cored + expanded : cored);
    }
}

PAV_KERNEL(processKRT_compositeCPP, (PAV_GLOBAL short* level, PAV_GLOBAL const short* coarse, Extent size)) {
    Composite(level, coarse, kNrDifferences, size, kMax14);
}
