#pragma once

// Fills the gaps of the sparse planes along the columns. The companion becomes a sharper green. The kernels
// with the suffix P, for half-height frames, also give the green's vertical aperture signal.

#include "develop_gpu/kernels/std/preprocess.h"

/// Taps at the distances 2, 1 and 0.
PAV_CONSTANT int d_vlpf[3] = {1, 4, 6};
PAV_CONSTANT int d_apc[3] = {-1, 0, 2};

/// A tile with the border that its filters read: one column and two rows on each side.
typedef struct {
    Pixel pixels[kTileHeight + 4][kTileWidth + 2];
} Tile;

PAV_FUNCTION int TileSample(const Tile* tile, int color, int x, int y) {
    return tile->pixels[y + 2][x + 1].c[color];
}

PAV_FUNCTION int AboveAndBelow(const Tile* tile, int color, int x, int y, int distance) {
    return TileSample(tile, color, x, y - distance) + TileSample(tile, color, x, y + distance);
}

/// Half of a column's samples are gaps, hence the gain of 2.
PAV_FUNCTION int VerticalLowPass(const Tile* tile, int color, int x, int y) {
    return (d_vlpf[0] * AboveAndBelow(tile, color, x, y, 2) +
            d_vlpf[1] * AboveAndBelow(tile, color, x, y, 1) + d_vlpf[2] * TileSample(tile, color, x, y)) >>
           3;
}

PAV_FUNCTION int VerticalAperture(const Tile* tile, int x, int y) {
    return d_apc[0] * AboveAndBelow(tile, kGreen, x, y, 2) + d_apc[2] * TileSample(tile, kGreen, x, y);
}

PAV_FUNCTION int GreenFilter(const Tile* tile, int x, int y) {
    const int beside = TileSample(tile, kGreen, x - 1, y) + TileSample(tile, kGreen, x + 1, y);
    const int outer = AboveAndBelow(tile, kGreen, x - 1, y, 2) + AboveAndBelow(tile, kGreen, x + 1, y, 2);
    const int column = 2 * TileSample(tile, kGreen, x, y) + AboveAndBelow(tile, kGreen, x, y, 1);
    return (((((beside - (outer >> 1)) >> 1) - outer) >> 3) + column + (beside >> 2)) >> 1;
}

/// Takes the tile from `sparse`, or else straight from the mosaic. `aperture` may be null.
PAV_FUNCTION void VerticalPass(Mosaic mosaic, PAV_GLOBAL const Pixel* sparse, PAV_GLOBAL Pixel* out,
                               PAV_GLOBAL short* aperture, Extent size, int maxValue) {
    const int left = WorkItemX() * kTileWidth;
    const int top = WorkItemY() * kTileHeight;
    if (!IsInside(size, left, top)) return;

    Tile tile;
    PAV_KEEP_LOOP
    for (int i = 0; i < (kTileHeight + 4) * (kTileWidth + 2); ++i) {
        const int x = i % (kTileWidth + 2);
        const int y = i / (kTileWidth + 2);
        tile.pixels[y][x] = mosaic.in ? SparsePixel(mosaic, 1, left + x - 1, top + y - 2)
                                      : sparse[NeighbourIndex(size, left + x - 1, top + y - 2)];
    }
    PAV_KEEP_LOOP
    for (int i = 0; i < kTileHeight * kTileWidth; ++i) {
        const int x = i % kTileWidth;
        const int y = i / kTileWidth;
        if (!IsInside(size, left + x, top + y)) continue;
        const int index = (top + y) * size.width + left + x;
        out[index] = MakePixel(min(VerticalLowPass(&tile, kRed, x, y), maxValue),
                               min(VerticalLowPass(&tile, kGreen, x, y), maxValue),
                               min(VerticalLowPass(&tile, kBlue, x, y), maxValue),
                               clamp(GreenFilter(&tile, x, y), 0, maxValue));
        if (aperture) aperture[index] = (short)LimitSigned(VerticalAperture(&tile, x, y), maxValue);
    }
}

PAV_KERNEL(processABD, (PAV_GLOBAL const uint* in, PAV_GLOBAL const LensInfo* lens, PAV_GLOBAL Pixel* out,
                        PreprocessParams p, int maxValue)) {
    const Mosaic mosaic = {in, lens, &p};
    VerticalPass(mosaic, PAV_NULL, out, PAV_NULL, p.size, maxValue);
}

PAV_KERNEL(processABDP, (PAV_GLOBAL const uint* in, PAV_GLOBAL const LensInfo* lens, PAV_GLOBAL Pixel* out,
                         PAV_GLOBAL short* aperture, PreprocessParams p, int maxValue)) {
    const Mosaic mosaic = {in, lens, &p};
    VerticalPass(mosaic, PAV_NULL, out, aperture, p.size, maxValue);
}

PAV_KERNEL(processBD, (PAV_GLOBAL const Pixel* sparse, PAV_GLOBAL Pixel* out, Extent size, int maxValue)) {
    const Mosaic none = {PAV_NULL, PAV_NULL, PAV_NULL};
    VerticalPass(none, sparse, out, PAV_NULL, size, maxValue);
}

PAV_KERNEL(processBDP, (PAV_GLOBAL const Pixel* sparse, PAV_GLOBAL Pixel* out, PAV_GLOBAL short* aperture,
                        Extent size, int maxValue)) {
    const Mosaic none = {PAV_NULL, PAV_NULL, PAV_NULL};
    VerticalPass(none, sparse, out, aperture, size, maxValue);
}
