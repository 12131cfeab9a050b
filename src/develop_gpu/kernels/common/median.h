#pragma once

#include "develop_gpu/kernels/dialect.h"

PAV_FUNCTION int Median3(int a, int b, int c) {
    return max(min(a, b), min(max(a, b), c));
}

/// The median of nine signed 16-bit values is that of three: the largest of the rows' least values, the
/// median of their medians, and the least of their largest.
PAV_FUNCTION int Median9(const int* values) {
    int low = -32768;
    int high = 32767;
    int medians[3];
    for (int row = 0; row < 3; ++row) {
        const int a = values[3 * row];
        const int b = values[3 * row + 1];
        const int c = values[3 * row + 2];
        low = max(low, min(a, min(b, c)));
        high = min(high, max(a, max(b, c)));
        medians[row] = Median3(a, b, c);
    }
    return Median3(low, Median3(medians[0], medians[1], medians[2]), high);
}
