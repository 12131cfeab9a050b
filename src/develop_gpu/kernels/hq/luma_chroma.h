#pragma once

// Luma from the demosaiced colours, and chroma afresh from the mosaic, chosen to keep fringes small.

#include "develop_gpu/kernels/common/median.h"
#include "develop_gpu/kernels/hq/demosaic.h"
#include "develop_gpu/kernels/hq/yuv.h"

/// Smooth estimates at a site: red, blue, the mean green, and the green that each colour is first set
/// against.
typedef struct {
    int red, blue, green;
    int greenForRed, greenForBlue;
} LocalColors;

PAV_FUNCTION LocalColors EstimateColors(const Neighbourhood* n, int x, int y) {
    const int own = (36 * At(n, 0, 0) + 6 * Cross(n, 2) + Corners(n, 2, 2)) >> 6;
    const int diagonal = Corners(n, 1, 1) >> 2;
    const int alongRow = (6 * RowPair(n, 1) + Corners(n, 1, 2)) >> 4;
    const int alongColumn = (6 * ColumnPair(n, 1) + Corners(n, 2, 1)) >> 4;

    // One of the two greens lies in the rows of red and the other in its columns.
    const bool greenSite = IsGreenSite(x, y);
    const int colorOfThisRow = greenSite ? alongRow : own;
    const int colorOfNextRow = greenSite ? alongColumn : diagonal;
    const int greenOfThisRow = greenSite ? own : alongRow;
    const int greenOfNextRow = greenSite ? diagonal : alongColumn;
    const bool redTakesThisRow = IsRedRow(y) == (GradientDifference(n, kMax16) < 0);

    LocalColors colors;
    colors.red = IsRedRow(y) ? colorOfThisRow : colorOfNextRow;
    colors.blue = IsRedRow(y) ? colorOfNextRow : colorOfThisRow;
    colors.green = greenSite ? (4 * At(n, 0, 0) + Corners(n, 1, 1)) >> 3 : Cross(n, 1) >> 2;
    colors.greenForRed = redTakesThisRow ? greenOfThisRow : greenOfNextRow;
    colors.greenForBlue = redTakesThisRow ? greenOfNextRow : greenOfThisRow;
    return colors;
}

/// The candidate nearest to zero; a tie goes to `third`, then to `first`.
PAV_FUNCTION int Faintest(int first, int second, int third) {
    const int better = Magnitude(second) < Magnitude(first) ? second : first;
    return Magnitude(third) <= Magnitude(better) ? third : better;
}

PAV_FUNCTION Pixel WithChroma(int luma, LocalColors c) {
    int red = c.red - c.greenForRed;
    int blue = c.blue - c.greenForBlue;
    if (Magnitude(c.red - c.green) + Magnitude(c.blue - c.green) <= Magnitude(red) + Magnitude(blue)) {
        red = Faintest(red, c.red - c.greenForBlue, c.red - c.green);
        blue = Faintest(blue, c.blue - c.greenForRed, c.blue - c.green);
    }
    return MakePixel(luma, clamp((2048 * blue - 691 * red + c.green) / 4096, -32768, 32767),
                     clamp((2048 * red - 333 * blue + c.green) / 4096, -32768, 32767), 0);
}

/// With `lumaOnly` the chroma is 0: the noise reduction has made its own.
PAV_KERNEL(processHQ_itpYUV, (PAV_GLOBAL const Pixel* in, PAV_GLOBAL Pixel* out, Extent size, int lumaOnly)) {
    const int x = WorkItemX();
    const int y = WorkItemY();
    if (!IsInside(size, x, y)) return;
    const int index = y * size.width + x;
    const int luma = Luma(RgbOf(in[index]));
    if (lumaOnly) {
        out[index] = MakePixel(luma, 0, 0, 0);
        return;
    }
    Neighbourhood n;
    for (int row = 0; row < 5; ++row) {
        for (int column = 0; column < 5; ++column) {
            n.samples[row][column] = in[NeighbourIndex(size, x + column - 2, y + row - 2)].c[3];
        }
    }
    out[index] = WithChroma(luma, EstimateColors(&n, x, y));
}

PAV_FUNCTION int MedianAround(PAV_GLOBAL const Pixel* in, int channel, Extent size, int x, int y) {
    int values[9];
    for (int i = 0; i < 9; ++i)
        values[i] = (short)in[NeighbourIndex(size, x + i % 3 - 1, y + i / 3 - 1)].c[channel];
    return Median9(values);
}

PAV_KERNEL(processHQ_nr33, (PAV_GLOBAL const Pixel* in, PAV_GLOBAL Pixel* out, Extent size)) {
    const int x = WorkItemX();
    const int y = WorkItemY();
    if (!IsInside(size, x, y)) return;
    const int index = y * size.width + x;
    out[index] =
        MakePixel(in[index].c[0], MedianAround(in, 1, size, x, y), MedianAround(in, 2, size, x, y), 0);
}
