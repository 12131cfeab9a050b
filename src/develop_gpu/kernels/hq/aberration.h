/*
 * Copies green samples as they are and resamples red and blue ones where the lens has moved their
 * colour. RealignedSample turns a site's distance from the frame's centre into a shift, blends
 * four same-colour estimates from there, and adds back the detail that such a blend takes from
 * green. Work items read their neighbours from `in`, so `out` has to be another buffer.
 */
#pragma once

// Lateral chromatic aberration: every red and blue sample is fetched from where the lens has put it.

#include "develop_gpu/kernels/common/lens.h"
#include "develop_gpu/kernels/hq/neighbourhood.h"
#include "develop_gpu/kernels/hq/records.h"

// Whatever the lens record holds, the fetch starts within 6 samples of the site. The blend adds
// one sample and SplitColor another, so the reads span x - 6 to x + 8, and rows likewise.
PAV_CONSTANT int kMaxColorShift = 6;
PAV_CONSTANT int kMaxCorrectedSample = 32767;

typedef struct {
    PAV_GLOBAL const ushort* samples;
    Extent size;
} BayerPlane;

PAV_FUNCTION int BayerAt(BayerPlane plane, int x, int y) {
    return plane.samples[NeighbourIndex(plane.size, x, y)];
}

/// Red or blue at any site: the mean of the nearest samples, which lie in the rows and columns of `site`.
PAV_FUNCTION float SplitColor(BayerPlane plane, int siteX, int siteY, int x, int y) {
    // The parity against the site tells whether a sample of its colour lies here. For a site in
    // column 4, x = 6 gives dx = 0 and reads column 6 twice, while x = 5 gives dx = 1 and averages
    // columns 4 and 6.
    const int dx = (x ^ siteX) & 1;
    const int dy = (y ^ siteY) & 1;
    return (float)((BayerAt(plane, x - dx, y - dy) + BayerAt(plane, x + dx, y - dy) +
                    BayerAt(plane, x - dx, y + dy) + BayerAt(plane, x + dx, y + dy)) >>
                   2);
}

PAV_FUNCTION float SplitGreen(BayerPlane plane, int x, int y) {
    if (IsGreenSite(x, y)) {
        const int diagonal = BayerAt(plane, x - 1, y - 1) + BayerAt(plane, x + 1, y - 1) +
                             BayerAt(plane, x - 1, y + 1) + BayerAt(plane, x + 1, y + 1);
        return (float)(((diagonal >> 2) + BayerAt(plane, x, y)) >> 1);
    }
    const int alongRow = (BayerAt(plane, x - 1, y) + BayerAt(plane, x + 1, y)) >> 1;
    const int alongColumn = (BayerAt(plane, x, y - 1) + BayerAt(plane, x, y + 1)) >> 1;
    return (float)((alongRow + alongColumn) >> 1);
}

/// What bilinear sampling at these fractions takes from the green: moving there and back blurs it as much.
PAV_FUNCTION int LostDetail(BayerPlane plane, int x, int y, float fx, float fy) {
    float g[3][3];
    PAV_KEEP_LOOP
    for (int i = 0; i < 9; ++i) g[i / 3][i % 3] = SplitGreen(plane, x + i % 3 - 1, y + i / 3 - 1);
    float moved[2][2];
    for (int i = 0; i < 4; ++i) {
        // Entry (r, c) is the green at the fractions (fx, fy) past the site (x - 1 + c, y - 1 +
        // r).
        const int r = i / 2;
        const int c = i % 2;
        moved[r][c] = (float)(int)Bilinear(g[r][c], g[r][c + 1], g[r + 1][c], g[r + 1][c + 1], fx, fy);
    }
    // Seen from the moved grid, the site lies the same fractions back from moved[1][1], hence the
    // reversed corners. With both fractions at 0 the result is 0.
    return (int)g[1][1] - (int)Bilinear(moved[1][1], moved[1][0], moved[0][1], moved[0][0], fx, fy);
}

/// In mm. The curve starts on the axis, and its last segment goes on beyond its last point.
PAV_FUNCTION float ColorShift(PAV_GLOBAL const LensInfo* lens, int points, bool red, float height) {
    PAV_GLOBAL const float* values = red ? lens->chromaticRed : lens->chromaticBlue;
    // `points` counts the axis, so `points` - 1 stored entries are used. With radii 2, 4 and 6 and
    // `points` = 4, a height of 5 stops at k = 2 with t = 0.5, and a height of 7 gives t = 1.5 on
    // the same segment.
    int k = 0;
    while (k < points - 2 && !((float)lens->chromaticRadius[k] > height)) ++k;
    const float start = k == 0 ? 0.0F : (float)lens->chromaticRadius[k - 1];
    const float length = (float)lens->chromaticRadius[k] - start;
    // A segment without length yields its starting value instead of a division by zero.
    const float t = length == 0.0F ? 0.0F : (height - start) / length;
    return ((1.0F - t) * (k == 0 ? 0.0F : values[k - 1]) + t * values[k]) * lens->chromaticScale;
}

PAV_FUNCTION int RealignedSample(BayerPlane plane, PAV_GLOBAL const LensInfo* lens, AberrationParams p, int x,
                                 int y) {
    const float centreX = (float)p.frame.width / 2;
    const float centreY = (float)p.frame.height / 2;
    // The origin takes buffer coordinates to those of the whole frame, as the shift depends on the
    // distance from the frame's centre.
    const float dx = (float)(x + p.originX) - centreX;
    const float dy = (float)(y + p.originY) - centreY;
    const float radius = sqrt(dx * dx + dy * dy);
    const float shift = ColorShift(lens, p.points, IsRedRow(y), ImageHeight(lens, radius));
    // The pitch turns the shift into samples. At a radius of 1000 a shift of 2 samples gives
    // 1.002, so a site 500 to the right of the centre is fetched from 501. The centre itself has
    // no direction to move in and keeps 1.
    const float factor = radius > 0.0F ? (shift / lens->pixelPitch + radius) / radius : 1.0F;
    const Position column = NoFurtherThan(SplitPosition(factor * dx + centreX), p.frame.width - 2, false);
    const Position row = NoFurtherThan(SplitPosition(factor * dy + centreY), p.frame.height - 2, false);

    // Back in buffer coordinates; the clamp acts on the whole part and leaves the fraction alone.
    const int left = clamp(column.whole - p.originX, x - kMaxColorShift, x + kMaxColorShift);
    const int top = clamp(row.whole - p.originY, y - kMaxColorShift, y + kMaxColorShift);
    float c[4];
    PAV_KEEP_LOOP
    for (int i = 0; i < 4; ++i) c[i] = SplitColor(plane, x, y, left + i % 2, top + i / 2);
    const int moved = (int)Bilinear(c[0], c[1], c[2], c[3], column.fraction, row.fraction);
    // The restored detail can be negative or push the sum past the top, so the sum is limited
    // before it is narrowed to 16 bits.
    return clamp(moved + LostDetail(plane, x, y, column.fraction, row.fraction), 0, kMaxCorrectedSample);
}

PAV_KERNEL(correctWB_DS2, (PAV_GLOBAL const ushort* in, PAV_GLOBAL ushort* out,
                           PAV_GLOBAL const LensInfo* lens, AberrationParams p)) {
    const int x = WorkItemX();
    const int y = WorkItemY();
    if (!IsInside(p.size, x, y)) return;
    const BayerPlane plane = {in, p.size};
    const int index = y * p.size.width + x;
    out[index] = IsGreenSite(x, y) ? in[index] : (ushort)RealignedSample(plane, lens, p, x, y);
}
