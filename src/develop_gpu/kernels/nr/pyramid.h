#pragma once

// A level of the pyramid is an array of elements, row after row, each of four colours (red, the two greens
// and blue) or of two differences (blue and red less green). The next coarser level has half its width and
// height.

#include "develop_gpu/kernels/common/pixels.h"

// The formulas are written in the dialect that the include above brings.
#include "develop_cpu/hq/lapnr/formulas.h"

enum { kNrDifferences = 2 };

PAV_FUNCTION int LimitTo16Bits(int value) {
    return clamp(value, -32768, 32767);
}

/// What the coarser level gives at (`x`, `y`) of a level of `size`: bilinear, but the nearest element where a
/// neighbour is missing. `coarse` points to one of the `channels` values of the first element.
PAV_FUNCTION int Expanded(PAV_GLOBAL const short* coarse, int channels, Extent size, int x, int y) {
    const int width = size.width / 2;
    const int height = size.height / 2;
    PAV_GLOBAL const short* nearest =
        coarse + (min(y / 2, height - 1) * width + min(x / 2, width - 1)) * channels;
    if ((x + 1) / 2 >= width || (y + 1) / 2 >= height) return *nearest;
    const int right = (x & 1) * channels;
    const int down = (y & 1) * width * channels;
    return (nearest[0] + nearest[right] + nearest[down] + nearest[down + right]) / 4;
}

/// Adds the expansion of `coarse` to the work item's element of `level`, within `limit` either way.
PAV_FUNCTION void Composite(PAV_GLOBAL short* level, PAV_GLOBAL const short* coarse, int channels,
                            Extent size, int limit) {
    const int x = WorkItemX();
    const int y = WorkItemY();
    if (!IsInside(size, x, y)) return;
    PAV_GLOBAL short* element = level + (y * size.width + x) * channels;
    for (int c = 0; c < channels; ++c) {
        element[c] = (short)LimitSigned(element[c] + Expanded(coarse + c, channels, size, x, y), limit);
    }
}

PAV_FUNCTION int WeightedColumn(PAV_GLOBAL const short* centre, int down) {
    return centre[-down] + 2 * centre[0] + centre[down];
}

/// The weights 1, 2, 1 in both directions, on every second element of `fine`, which has `size`.
PAV_KERNEL(processKRT_shrinkPlane, (PAV_GLOBAL const short* fine, PAV_GLOBAL short* coarse, Extent size)) {
    const int x = WorkItemX();
    const int y = WorkItemY();
    const Extent halved = {size.width / 2, size.height / 2};
    if (!IsInside(halved, x, y)) return;
    const int right = ShrinkReach(2 * x, size.width) * kNrColors;
    const int down = ShrinkReach(2 * y, size.height) * size.width * kNrColors;
    for (int color = 0; color < kNrColors; ++color) {
        PAV_GLOBAL const short* centre = fine + (2 * y * size.width + 2 * x) * kNrColors + color;
        const int sum = WeightedColumn(centre - right, down) + 2 * WeightedColumn(centre, down) +
                        WeightedColumn(centre + right, down);
        coarse[(y * halved.width + x) * kNrColors + color] = (short)(sum >> 4);
    }
}
