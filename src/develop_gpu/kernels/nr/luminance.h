/*
 * Splits the mosaic into cells of four colours, keeps at each level what the coarser one lacks,
 * cored against noise, and adds the levels up again. Separating and rebayering share SiteIndex, so
 * each value returns to the site it came from. The mosaic must keep its samples until the end, as
 * the last kernel blends the result with them in place.
 */
#pragma once

// The luminance pass: from the mosaic to level 1, one element for each cell, and back.

#include "develop_gpu/kernels/nr/pyramid.h"

// `x` and `y` count cells, `mosaicWidth` counts samples. In a mosaic 100 wide, cell (3, 2) has its
// colour at site row 1 and column 0 at index 5 * 100 + 6 = 506.
PAV_FUNCTION int SiteIndex(int mosaicWidth, int color, int x, int y) {
    return (2 * y + SiteRow(color)) * mosaicWidth + 2 * x + SiteColumn(color);
}

PAV_KERNEL(processKRT_separatePlane,
           (PAV_GLOBAL const short* mosaic, PAV_GLOBAL short* cells, int mosaicWidth, Extent size)) {
    const int x = WorkItemX();
    const int y = WorkItemY();
    if (!IsInside(size, x, y)) return;
    for (int color = 0; color < kNrColors; ++color) {
        cells[(y * size.width + x) * kNrColors + color] = mosaic[SiteIndex(mosaicWidth, color, x, y)];
    }
}

/// The last level with coefficients carries the coarse image too.
PAV_KERNEL(processKRT_calculateYPP,
           (PAV_GLOBAL const short* smooth, PAV_GLOBAL const short* coarse, PAV_GLOBAL short* coefficients,
            PAV_GLOBAL const LAPNR_PARAM_SET_T* set, Extent size, int level, int isLast)) {
    const int x = WorkItemX();
    const int y = WorkItemY();
    if (!IsInside(size, x, y)) return;
    for (int color = 0; color < kNrColors; ++color) {
        const int index = (y * size.width + x) * kNrColors + color;
        const int expanded = Expanded(coarse + color, kNrColors, size, x, y);
        // Levels count from 1 here. The dead zone follows the expanded coarse value, which is
        // smoother than the sample itself.
        const int cored = CoreLuminance(set->planes[level - 1][color], DeadZoneStrength(&set->y2bc, expanded),
                                        smooth[index] - expanded);
        // If 500 stands over an expanded 480 and coring leaves 15 of the 20, this stores 15, or
        // 495 on the last level.
        coefficients[index] = (short)LimitTo16Bits(isLast ? cored + expanded : cored);
    }
}

// Works in place from coarse to fine: `coarse` has to be complete before its expansion is added.
PAV_KERNEL(processKRT_compositeYPP, (PAV_GLOBAL short* level, PAV_GLOBAL const short* coarse, Extent size)) {
    Composite(level, coarse, kNrColors, size, 32767);
}

PAV_KERNEL(processKRT_rebayerPlane, (PAV_GLOBAL const short* rebuilt, PAV_GLOBAL short* mosaic,
                                     PAV_GLOBAL const LAPNR_PARAM_SET_T* set, int mosaicWidth, Extent size)) {
    const int x = WorkItemX();
    const int y = WorkItemY();
    if (!IsInside(size, x, y)) return;
    for (int color = 0; color < kNrColors; ++color) {
        PAV_GLOBAL short* site = mosaic + SiteIndex(mosaicWidth, color, x, y);
        *site = (short)MixBack(&set->mix, rebuilt[(y * size.width + x) * kNrColors + color], *site);
    }
}
