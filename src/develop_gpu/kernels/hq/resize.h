#pragma once

// What gives a half-height frame its proportions back. `size` is that of the image written.

#include "develop_gpu/kernels/hq/yuv.h"

/// Doubles the rows of a YUV image.
PAV_KERNEL(processHQ_H, (PAV_GLOBAL const Pixel* in, PAV_GLOBAL Pixel* out, Extent size)) {
    const int x = WorkItemX();
    const int y = WorkItemY();
    if (!IsInside(size, x, y)) return;
    if (y % 2 == 0) {
        out[y * size.width + x] = in[y / 2 * size.width + x];
        return;
    }
    const Extent source = {size.width, size.height / 2};
    Yuv rows[4];
    for (int i = 0; i < 4; ++i) rows[i] = YuvOf(in[NeighbourIndex(source, x, y / 2 + i - 1)]);
    out[y * size.width + x] =
        MakePixel(clamp(Midpoint(rows[0].y, rows[1].y, rows[2].y, rows[3].y), 0, kMax16),
                  Midpoint(rows[0].u, rows[1].u, rows[2].u, rows[3].u),
                  Midpoint(rows[0].v, rows[1].v, rows[2].v, rows[3].v), 0);
}

/// Keeps every other column, from `firstColumn` on.
PAV_KERNEL(processHQ_I, (PAV_GLOBAL const Pixel* in, PAV_GLOBAL Pixel* out, Extent size, int sourceWidth,
                         int firstColumn)) {
    const int x = WorkItemX();
    const int y = WorkItemY();
    if (!IsInside(size, x, y)) return;
    out[y * size.width + x] = in[y * sourceWidth + firstColumn + 2 * x];
}
