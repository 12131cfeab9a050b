#pragma once

// The detail signal that the recipe adds to luma: three band-passes, cored against the noise and shaped.

#include "develop_gpu/kernels/common/pixels.h"

/// The components of the image between the two kernels, all signed.
enum { kEdgeLuma, kEdgeRowMean, kEdgeColumnMean, kEdgeRowCurvature };

PAV_CONSTANT int kNoiseRampSize = 1024;
PAV_CONSTANT int kDetailCeiling = 800;

PAV_FUNCTION int LimitSignal(int value) {
    return LimitSigned(value, kMax14);
}

/// The sum of the two elements that lie (dx, dy) to either side.
PAV_FUNCTION int LumaPair(PAV_GLOBAL const Pixel* in, Extent size, int x, int y, int dx, int dy) {
    return in[NeighbourIndex(size, x - dx, y - dy)].c[0] + in[NeighbourIndex(size, x + dx, y + dy)].c[0];
}

PAV_FUNCTION int SignalPair(PAV_GLOBAL const Pixel* in, int signal, Extent size, int x, int y, int dx,
                            int dy) {
    return (short)in[NeighbourIndex(size, x - dx, y - dy)].c[signal] +
           (short)in[NeighbourIndex(size, x + dx, y + dy)].c[signal];
}

PAV_FUNCTION int WithoutGain(int value, float gain) {
    return LimitSignal(Truncate((float)value / gain));
}

/// `edgeGain` is what the exposure has multiplied luma by.
PAV_KERNEL(processHQ_DE_1, (PAV_GLOBAL const Pixel* in, PAV_GLOBAL Pixel* out, Extent size, float edgeGain)) {
    const int x = WorkItemX();
    const int y = WorkItemY();
    if (!IsInside(size, x, y)) return;
    const int luma = in[y * size.width + x].c[0];
    const int beside = LumaPair(in, size, x, y, 1, 0);
    const int rowMean = (LumaPair(in, size, x, y, 2, 0) + 4 * beside + 6 * luma) / 16;
    const int columnMean =
        (LumaPair(in, size, x, y, 0, 2) + 4 * LumaPair(in, size, x, y, 0, 1) + 6 * luma) / 16;
    out[y * size.width + x] =
        MakePixel(WithoutGain(luma, edgeGain), WithoutGain(rowMean, edgeGain),
                  WithoutGain(columnMean, edgeGain), WithoutGain(2 * luma - beside, edgeGain));
}

/// The taps are 12 x (1, -5, 8, -5, 1) + 20 x (-2, 0, 4, 0, -2), over 32.
PAV_FUNCTION int BandPass(PAV_GLOBAL const Pixel* in, int signal, Extent size, int x, int y, int dx, int dy) {
    return (176 * (short)in[y * size.width + x].c[signal] - 60 * SignalPair(in, signal, size, x, y, dx, dy) -
            28 * SignalPair(in, signal, size, x, y, 2 * dx, 2 * dy)) /
           32;
}

/// Detail that brightens gets the whole of `level`, and detail that darkens half of it.
PAV_FUNCTION int ShapedDetail(int edge, int level) {
    const int size = min(Magnitude(edge) * 48 / 32, kDetailCeiling);
    return edge >= 0 ? size * level / 32 : -(size * ((level + 1) / 2) / 32);
}

PAV_KERNEL(processHQ_DE_2, (PAV_GLOBAL const Pixel* in, PAV_GLOBAL const int* noiseRamp,
                            PAV_GLOBAL short* detail, Extent size, int level)) {
    const int x = WorkItemX();
    const int y = WorkItemY();
    if (!IsInside(size, x, y)) return;
    const Pixel here = in[y * size.width + x];
    const int noise = 2 * noiseRamp[min(here.c[kEdgeLuma] >> 4, kNoiseRampSize - 1)];
    const int vertical = LimitSignal(BandPass(in, kEdgeRowMean, size, x, y, 0, 1));
    const int horizontal = LimitSignal(BandPass(in, kEdgeColumnMean, size, x, y, 1, 0));
    const int mixed = LimitSignal(2 * (short)here.c[kEdgeRowCurvature] -
                                  SignalPair(in, kEdgeRowCurvature, size, x, y, 0, 1));
    const int edge =
        (16 * Cored(vertical, noise) + 16 * Cored(horizontal, noise) + 12 * Cored(mixed, noise)) / 16;
    detail[y * size.width + x] = (short)ShapedDetail(edge, level);
}
