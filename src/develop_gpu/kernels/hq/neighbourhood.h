#pragma once

#include "develop_gpu/kernels/common/pixels.h"

// The high-quality chain lays its mosaic out in cells of G R over B G.

PAV_FUNCTION bool IsGreenSite(int x, int y) {
    return ((x ^ y) & 1) == 0;
}

PAV_FUNCTION bool IsRedRow(int y) {
    return (y & 1) == 0;
}

/// The five by five samples around a site.
typedef struct {
    int samples[5][5];
} Neighbourhood;

/// `transfer` is a table of 16,384 entries through which the samples are read, or null.
PAV_FUNCTION Neighbourhood MosaicAround(PAV_GLOBAL const ushort* mosaic, PAV_GLOBAL const ushort* transfer,
                                        Extent size, int x, int y) {
    Neighbourhood n;
    for (int row = 0; row < 5; ++row) {
        for (int column = 0; column < 5; ++column) {
            const int sample = mosaic[NeighbourIndex(size, x + column - 2, y + row - 2)];
            n.samples[row][column] = transfer ? transfer[min(sample, kMax14)] : sample;
        }
    }
    return n;
}

PAV_FUNCTION int At(const Neighbourhood* n, int dx, int dy) {
    return n->samples[dy + 2][dx + 2];
}

// Sums of samples that lie symmetrically about the site.

PAV_FUNCTION int RowPair(const Neighbourhood* n, int dx) {
    return At(n, -dx, 0) + At(n, dx, 0);
}

PAV_FUNCTION int ColumnPair(const Neighbourhood* n, int dy) {
    return At(n, 0, -dy) + At(n, 0, dy);
}

PAV_FUNCTION int Cross(const Neighbourhood* n, int distance) {
    return RowPair(n, distance) + ColumnPair(n, distance);
}

PAV_FUNCTION int Corners(const Neighbourhood* n, int dx, int dy) {
    return At(n, -dx, -dy) + At(n, dx, -dy) + At(n, -dx, dy) + At(n, dx, dy);
}
