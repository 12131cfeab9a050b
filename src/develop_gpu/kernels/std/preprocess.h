#pragma once

// From the input to sparse colour planes: each pixel holds its site's colour, and 0 for the other two.

#include "develop_gpu/kernels/common/lens.h"
#include "develop_gpu/kernels/common/raw_input.h"
#include "develop_gpu/kernels/std/records.h"

/// The weights of the four samples of one colour in a block of four by four, for each site that it gives.
PAV_CONSTANT int bayerMatrix[4][4] = {{9, 3, 3, 1}, {3, 9, 1, 3}, {3, 1, 9, 3}, {1, 3, 3, 9}};

typedef struct {
    PAV_GLOBAL const uint* in;
    PAV_GLOBAL const LensInfo* lens;
    const PreprocessParams* p;
} Mosaic;

PAV_FUNCTION int BalancedSample(const PreprocessParams* p, int color, int code, float shading) {
    const SensorParams* sensor = &p->sensor;
    const float reference = (float)sensor->reference;
    int value = (code << sensor->shift) - sensor->black[color];
    if (sensor->levelled) value = Truncate((float)value * reference / (float)sensor->level[color] + 0.5F);
    if (color != kGreen) value -= p->redBlueOffset;
    const float shaded = (float)Truncate((float)value * shading);
    const float balanced = shaded * sensor->rangeScale * (float)sensor->gain[color] / reference;
    return clamp(Truncate(balanced + (float)kPedestal), 0, kMax14);
}

/// The sample that lies `u` columns and `v` rows from the window's origin.
PAV_FUNCTION int FullSample(Mosaic mosaic, int u, int v) {
    const PreprocessParams* p = mosaic.p;
    const int x = ReadoutColumn(&p->raw, p->raw.readout.x + u);
    const int y = ReadoutRow(&p->raw, p->raw.readout.y + v);
    const int code = RawCode(mosaic.in, &p->raw, x, y);
    if (!p->isLinear) return code;
    const float shading = ShadingGain(mosaic.lens, &p->sensor.shading, x, y);
    return BalancedSample(p, ColorOfSite(p->raw.cfaPattern, x, y), code, shading);
}

/// Where the first (0) or second (1) sample lies that a site of a halved mosaic is made of.
PAV_FUNCTION int BeforeHalving(int site, int sample) {
    return 2 * site - site % 2 + 2 * sample;
}

PAV_FUNCTION int HalvingWeight(int u, int v, int sample) {
    return bayerMatrix[v % 2 * 2 + u % 2][sample];
}

PAV_FUNCTION int HalvedSample(Mosaic mosaic, int u, int v) {
    int sum = 0;
    PAV_KEEP_LOOP
    for (int i = 0; i < 4; ++i) {
        sum += HalvingWeight(u, v, i) * FullSample(mosaic, BeforeHalving(u, i % 2), BeforeHalving(v, i / 2));
    }
    return sum >> 4;
}

PAV_FUNCTION int QuarteredSample(Mosaic mosaic, int u, int v) {
    int sum = 0;
    PAV_KEEP_LOOP
    for (int i = 0; i < 4; ++i) {
        sum +=
            HalvingWeight(u, v, i) * HalvedSample(mosaic, BeforeHalving(u, i % 2), BeforeHalving(v, i / 2));
    }
    return sum >> 4;
}

/// The plane's pixel at any position, from a mosaic reduced by 1, 2 or 4.
PAV_FUNCTION Pixel SparsePixel(Mosaic mosaic, int reduction, int x, int y) {
    const PreprocessParams* p = mosaic.p;
    const int u = Mirror(x + p->firstColumn, p->window.width);
    const int v = Mirror(y + p->firstRow, p->window.height);
    const int value = reduction == 4   ? QuarteredSample(mosaic, u, v)
                      : reduction == 2 ? HalvedSample(mosaic, u, v)
                                       : FullSample(mosaic, u, v);
    const int color = ColorOfSite(p->raw.cfaPattern, p->raw.readout.x + u, p->raw.readout.y + v);
    return MakePixel(color == kRed ? value : 0, color == kGreen ? value : 0, color == kBlue ? value : 0, 0);
}

#define PAV_PREPROCESS_KERNEL(name, reduction)                                                           \
    PAV_KERNEL(name, (PAV_GLOBAL const uint* in, PAV_GLOBAL const LensInfo* lens, PAV_GLOBAL Pixel* out, \
                      PreprocessParams p)) {                                                             \
        const int x = WorkItemX();                                                                       \
        const int y = WorkItemY();                                                                       \
        if (!IsInside(p.size, x, y)) return;                                                             \
        const Mosaic mosaic = {in, lens, &p};                                                            \
        out[y * p.size.width + x] = SparsePixel(mosaic, reduction, x, y);                                \
    }

#ifdef PAV_OPENCL
PAV_PREPROCESS_KERNEL(processA, 1)
PAV_PREPROCESS_KERNEL(processA2, 2)
PAV_PREPROCESS_KERNEL(processA4, 4)
#else
PAV_PREPROCESS_KERNEL(processResizeA, 1)
PAV_PREPROCESS_KERNEL(processResizeA2, 2)
PAV_PREPROCESS_KERNEL(processResizeA4, 4)
#endif

/// RGB input as 10-bit codes, every `rowStep`th row of it. Its green serves as the sharpened green too.
PAV_KERNEL(processUnpack,
           (PAV_GLOBAL const ushort* in, PAV_GLOBAL Pixel* out, Extent size, int firstRow, int rowStep)) {
    const int x = WorkItemX();
    const int y = WorkItemY();
    if (!IsInside(size, x, y)) return;
    PAV_GLOBAL const ushort* rgb = in + 3 * ((y + firstRow) * rowStep * size.width + x);
    out[y * size.width + x] = MakePixel(rgb[0] >> 6, rgb[1] >> 6, rgb[2] >> 6, rgb[1] >> 6);
}
