/*
 * Makes a full-colour pixel of each mosaic site in two passes. An itp1 kernel first writes a green
 * estimate for the whole mosaic; an itp2_3 kernel then derives red and blue from the differences
 * between mosaic and estimate around the site, and works out its final green afresh from the
 * mosaic. The first pass has to be complete before the second starts, and both need the same
 * mosaic and `transfer`, or the differences mean nothing. The fourth element keeps the mosaic
 * sample, from which the chroma is later rebuilt.
 */
#pragma once

// The edge-directed demosaic. Its mosaic starts with a green sample that has red to its right.

#include "develop_gpu/kernels/hq/neighbourhood.h"
#include "develop_gpu/kernels/hq/records.h"

// Samples two apart share a colour, so this measures the curvature of the site's own colour: 100,
// 110, 120 gives 0, and 100, 120, 100 gives 40.
PAV_FUNCTION int HorizontalLaplacian(const Neighbourhood* n, int limit) {
    return 2 * min(At(n, 0, 0), limit) - min(At(n, -2, 0), limit) - min(At(n, 2, 0), limit);
}

PAV_FUNCTION int VerticalLaplacian(const Neighbourhood* n, int limit) {
    return 2 * min(At(n, 0, 0), limit) - min(At(n, 0, -2), limit) - min(At(n, 0, 2), limit);
}

/// The vertical gradient less the horizontal one: positive where rows are smoother than columns. The
/// Laplacians see no sample above `limit`.
PAV_FUNCTION int GradientDifference(const Neighbourhood* n, int limit) {
    // With 100 to the left of the site, 300 to the right and no other change, the result is -200,
    // and the column is the better direction to average along.
    return Magnitude(At(n, 0, -1) - At(n, 0, 1)) + Magnitude(VerticalLaplacian(n, limit)) -
           Magnitude(At(n, -1, 0) - At(n, 1, 0)) - Magnitude(HorizontalLaplacian(n, limit));
}

/// How far one direction prevails, from 0 to 16.
PAV_FUNCTION int DirectionWeight(int difference, int threshold) {
    // Rounded to the nearest step: with a threshold of 100, a difference of 50 gives (50 + 800) /
    // 100 = 8. A threshold of 1 or less returns 16 before the division is reached.
    const int size = Magnitude(difference);
    return size >= threshold - 1 ? 16 : (threshold / 2 + 16 * size) / threshold;
}

PAV_FUNCTION int Limit16(int value) {
    return clamp(value, 0, kMax16);
}

PAV_FUNCTION int GreenEstimate(const Neighbourhood* n, DemosaicParams p) {
    // The mean of the two greens is corrected by the curvature of the site's own colour; the
    // divisor must not be 0.
    const int horizontal = Limit16(RowPair(n, 1) / 2 + HorizontalLaplacian(n, kMax14) / p.laplacianDivisor);
    const int vertical = Limit16(ColumnPair(n, 1) / 2 + VerticalLaplacian(n, kMax14) / p.laplacianDivisor);
    const int difference = GradientDifference(n, kMax14);
    const int weight = DirectionWeight(difference, p.threshold);
    // Horizontal's share out of 32. A positive difference with weight 8 gives 24, so that 100
    // vertically and 200 horizontally make (8 x 100 + 24 x 200) / 32 = 175.
    const int share = difference > 0 ? 16 + weight : 16 - weight;
    return ((32 - share) * vertical + share * horizontal) >> 5;
}

// Half-height frames take fixed kernels: their rows lie too far apart for gradients to be compared.

PAV_FUNCTION int FixedGreenAtColorSite(const Neighbourhood* n) {
    // All twelve samples are green. The taps add up to 4 x 150 - 8 x 11 = 512, so a flat area
    // keeps its level.
    return Limit16((150 * Cross(n, 1) - 11 * (Corners(n, 1, 2) + Corners(n, 2, 1))) / 512);
}

PAV_FUNCTION int FixedGreenAtGreenSite(const Neighbourhood* n) {
    return Limit16((323 * At(n, 0, 0) + 64 * Corners(n, 1, 1) - 12 * Cross(n, 2) - 5 * Corners(n, 2, 2)) /
                   512);
}

/// A smooth green, and as much of the sharp one as the gradients warrant.
PAV_FUNCTION int FinalGreen(const Neighbourhood* n, bool greenSite, int threshold) {
    const int difference = GradientDifference(n, kMax16);
    const int alongEdge = ((difference > 0 ? RowPair(n, 1) : ColumnPair(n, 1)) + 1) / 2;
    const int sharp = greenSite ? At(n, 0, 0) : alongEdge;
    const int smooth = greenSite ? (4 * At(n, 0, 0) + Corners(n, 1, 1)) / 8 : Cross(n, 1) / 4;
    // Weight 0 leaves the smooth value and 16 gives the sharp one: from 100 towards 132 at weight
    // 8 it is 116.
    return Limit16(smooth + (((sharp - smooth) * DirectionWeight(difference, threshold)) >> 4));
}

/// Red and blue from their differences to the estimated green; the companion is the mosaic's sample.
PAV_FUNCTION Pixel Demosaiced(const Neighbourhood* n, PAV_GLOBAL const ushort* estimate, Extent size, int x,
                              int y, int green) {
    // Only the inner three by three are filled, so nothing that reaches two samples out, such as
    // Cross(n, 2), may be used on it.
    Neighbourhood differences;
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            differences.samples[dy + 2][dx + 2] =
                At(n, dx, dy) - estimate[NeighbourIndex(size, x + dx, y + dy)];
        }
    }
    // The colours build on the estimate and not on `green`, because the differences were taken
    // against the estimate. With 500 here and differences of 20 and 40 to the sides, the colour
    // becomes 530.
    const int base = estimate[y * size.width + x];
    const bool greenSite = IsGreenSite(x, y);
    const int ofThisRow = greenSite ? Limit16(base + RowPair(&differences, 1) / 2) : At(n, 0, 0);
    // A green site has this colour above and below it, a red or blue site has it at the four
    // corners.
    const int ofNextRow =
        Limit16(base + (greenSite ? ColumnPair(&differences, 1) / 2 : Corners(&differences, 1, 1) / 4));
    return IsRedRow(y) ? MakePixel(ofThisRow, green, ofNextRow, At(n, 0, 0))
                       : MakePixel(ofNextRow, green, ofThisRow, At(n, 0, 0));
}

// The mosaic is read through `transfer`, unless that is null.

PAV_KERNEL(processHQ_itp1, (PAV_GLOBAL const ushort* mosaic, PAV_GLOBAL const ushort* transfer,
                            PAV_GLOBAL ushort* estimate, DemosaicParams p)) {
    const int x = WorkItemX();
    const int y = WorkItemY();
    if (!IsInside(p.size, x, y)) return;
    const Neighbourhood n = MosaicAround(mosaic, transfer, p.size, x, y);
    estimate[y * p.size.width + x] = (ushort)(IsGreenSite(x, y) ? At(&n, 0, 0) : GreenEstimate(&n, p));
}

// Unlike processHQ_itp1 this filters the green sites too, so the estimate there is not the sample
// itself.
PAV_KERNEL(processHQ_itp1_41, (PAV_GLOBAL const ushort* mosaic, PAV_GLOBAL const ushort* transfer,
                               PAV_GLOBAL ushort* estimate, DemosaicParams p)) {
    const int x = WorkItemX();
    const int y = WorkItemY();
    if (!IsInside(p.size, x, y)) return;
    const Neighbourhood n = MosaicAround(mosaic, transfer, p.size, x, y);
    estimate[y * p.size.width + x] =
        (ushort)(IsGreenSite(x, y) ? FixedGreenAtGreenSite(&n) : FixedGreenAtColorSite(&n));
}

// Reads the estimates of the neighbours as well, so the estimate pass must have finished for the
// rows above and below.
PAV_KERNEL(processHQ_itp2_3, (PAV_GLOBAL const ushort* mosaic, PAV_GLOBAL const ushort* transfer,
                              PAV_GLOBAL const ushort* estimate, PAV_GLOBAL Pixel* out, DemosaicParams p)) {
    const int x = WorkItemX();
    const int y = WorkItemY();
    if (!IsInside(p.size, x, y)) return;
    const Neighbourhood n = MosaicAround(mosaic, transfer, p.size, x, y);
    const int green = FinalGreen(&n, IsGreenSite(x, y), p.threshold);
    out[y * p.size.width + x] = Demosaiced(&n, estimate, p.size, x, y, green);
}

PAV_KERNEL(processHQ_itp2_3_41,
           (PAV_GLOBAL const ushort* mosaic, PAV_GLOBAL const ushort* transfer,
            PAV_GLOBAL const ushort* estimate, PAV_GLOBAL Pixel* out, DemosaicParams p)) {
    const int x = WorkItemX();
    const int y = WorkItemY();
    if (!IsInside(p.size, x, y)) return;
    const Neighbourhood n = MosaicAround(mosaic, transfer, p.size, x, y);
    // Green sites still weigh their own sample against the diagonal ones by gradient; the fixed
    // kernel serves red and blue sites.
    const int green = IsGreenSite(x, y) ? FinalGreen(&n, true, p.threshold) : FixedGreenAtColorSite(&n);
    out[y * p.size.width + x] = Demosaiced(&n, estimate, p.size, x, y, green);
}
