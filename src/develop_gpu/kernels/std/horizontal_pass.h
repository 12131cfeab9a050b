#pragma once

// Fills the gaps along the rows, which leaves red, a smooth green, blue and, as the companion, a sharp green.

#include "develop_gpu/kernels/common/raw_input.h"
#include "develop_gpu/kernels/std/records.h"

/// Taps at the distances 2, 1 and 0.
PAV_CONSTANT int d_hlpf[3] = {1, 4, 6};

enum { kSharpGreen = 3 };

/// A sample, and the sums of the two that lie 1 to 5 columns to either side of it.
typedef struct {
    int at[6];
} Pairs;

PAV_FUNCTION Pairs PairsAround(PAV_GLOBAL const Pixel* in, int channel, Extent size, int x, int y) {
    Pairs pairs;
    pairs.at[0] = in[y * size.width + x].c[channel];
    for (int d = 1; d < 6; ++d) {
        pairs.at[d] =
            in[NeighbourIndex(size, x - d, y)].c[channel] + in[NeighbourIndex(size, x + d, y)].c[channel];
    }
    return pairs;
}

/// Half of a row's samples are gaps, hence the gain of 2.
PAV_FUNCTION int HorizontalLowPass(Pairs p) {
    return (d_hlpf[0] * p.at[2] + d_hlpf[1] * p.at[1] + d_hlpf[2] * p.at[0]) >> 3;
}

PAV_FUNCTION int SmoothGreen(Pairs p) {
    return (((p.at[2] + 6 * p.at[0]) >> 3) + (p.at[1] >> 1)) >> 1;
}

/// Halfway between a sharp and a soft filter, each with a gain of 2.
PAV_FUNCTION int SharpGreen(Pairs p, int maxValue) {
    const int* g = p.at;
    const int ripple = ((((g[5] + g[3]) >> 1) + g[2] + g[1]) >> 2) - (g[4] >> 1) + g[3];
    const int sharp = ((((g[1] + g[0]) >> 1) + ripple) >> 2) - (g[2] >> 1) + 2 * g[0];
    const int soft =
        ((g[1] + g[0] + ((((g[3] + g[1]) >> 1) - g[2] + g[1]) >> 2) + ((g[1] + g[0] - g[2]) >> 1)) >> 2) +
        g[0];
    return (clamp(sharp, 0, 2 * maxValue + 1) + clamp(soft, 0, 2 * maxValue + 1)) >> 2;
}

PAV_FUNCTION Pixel HorizontalPass(PAV_GLOBAL const Pixel* in, Extent size, int maxValue, int x, int y) {
    return MakePixel(min(HorizontalLowPass(PairsAround(in, kRed, size, x, y)), maxValue),
                     min(SmoothGreen(PairsAround(in, kGreen, size, x, y)), maxValue),
                     min(HorizontalLowPass(PairsAround(in, kBlue, size, x, y)), maxValue),
                     SharpGreen(PairsAround(in, kSharpGreen, size, x, y), maxValue));
}

/// The detail of a half-height frame: the vertical aperture signal and two band-passes of the green.
PAV_FUNCTION int ApertureDetail(Pairs aperture, Pairs green, const ApertureParams* tuning, int maxValue) {
    const int wide = LimitSigned(2 * green.at[0] - green.at[2], maxValue);
    const int bands[3] = {HorizontalLowPass(aperture), green.at[3] + 2 * wide - green.at[1], wide};
    int sum = 0;
    for (int i = 0; i < 3; ++i) {
        const int cored = Cored(LimitSigned(bands[i], maxValue), tuning->coring[i]);
        sum += LimitSigned((cored * tuning->gain[i]) >> 5, maxValue);
    }
    return LimitSigned(sum, maxValue);
}

PAV_KERNEL(processCE, (PAV_GLOBAL const Pixel* in, PAV_GLOBAL Pixel* out, Extent size, int maxValue)) {
    const int x = WorkItemX();
    const int y = WorkItemY();
    if (IsInside(size, x, y)) out[y * size.width + x] = HorizontalPass(in, size, maxValue, x, y);
}

PAV_KERNEL(processCEP, (PAV_GLOBAL const Pixel* in, PAV_GLOBAL Pixel* out, PAV_GLOBAL const short* aperture,
                        PAV_GLOBAL short* detail, Extent size, int maxValue, ApertureParams tuning)) {
    const int x = WorkItemX();
    const int y = WorkItemY();
    if (!IsInside(size, x, y)) return;
    const int index = y * size.width + x;
    Pairs vertical = {{aperture[index]}};
    for (int d = 1; d < 3; ++d) {
        vertical.at[d] = aperture[NeighbourIndex(size, x - d, y)] + aperture[NeighbourIndex(size, x + d, y)];
    }
    out[index] = HorizontalPass(in, size, maxValue, x, y);
    detail[index] = (short)ApertureDetail(vertical, PairsAround(in, kGreen, size, x, y), &tuning, maxValue);
}
