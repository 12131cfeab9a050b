/*
 * Turns raw words into the 16-bit plane that the chain starts from, one work item for each sample.
 * A correction kernel finds the sample's place in the readout, decodes it and corrects it by the
 * colour of its site, either through a curve or by black level, shading and dither.
 * processHQ_ExpandV works in place on a plane, so the rows between its two borders have to be
 * written before it runs.
 */
#pragma once

// From the input to the chain's mosaic. Raw samples become linear and white-balanced; log codes pass.

#include "develop_gpu/kernels/common/lens.h"
#include "develop_gpu/kernels/common/raw_input.h"
#include "develop_gpu/kernels/hq/records.h"

enum { kDitherTableSize = 4096 };

// Takes `value` without the pedestal and returns it with the pedestal added, so the gain scales
// the light alone. The product is formed in 64 bits to keep it from overflowing before the
// division.
PAV_FUNCTION int WithSiteGain(const SensorParams* sensor, int color, int value) {
    const int64 balanced = (int64)value * sensor->gain[color] / sensor->reference + kPedestal;
    return (int)clamp(balanced, (int64)0, (int64)kMax14);
}

/// For frames without lens data. `inputCurve` is null for log codes.
PAV_KERNEL(correctWB_HQ, (PAV_GLOBAL const uint* in, PAV_GLOBAL const ushort* inputCurve,
                          PAV_GLOBAL ushort* out, FetchParams p, SensorParams sensor)) {
    const int column = WorkItemX();
    const int row = WorkItemY();
    if (column >= p.plane.width || row >= p.plane.height) return;
    const int x = ReadoutColumn(&p.raw, p.plane.x + column);
    const int y = ReadoutRow(&p.raw, p.plane.y + row);
    const int code = RawCode(in, &p.raw, x, y);
    const int color = ColorOfSite(p.raw.cfaPattern, x, y);
    // The curve's entries include the pedestal, which comes off here because WithSiteGain adds it
    // again.
    out[row * p.plane.width + column] =
        (ushort)(inputCurve ? WithSiteGain(&sensor, color, inputCurve[code] - kPedestal) : code);
}

PAV_FUNCTION int CorrectedSample(const SensorParams* sensor, int color, int code, int dither, float shading) {
    const float reference = (float)sensor->reference;
    int value = (code << sensor->shift) - sensor->black[color];
    // Brings the colour's own range to the common reference, rounded by the added half: 101 with
    // reference 1000 and level 800 gives 126.25, stored as 126.
    if (sensor->levelled) value = Truncate((float)value * reference / (float)sensor->level[color] + 0.5F);
    const int shaded = Truncate((float)(value + dither) * shading);
    if (!sensor->rescaled) return WithSiteGain(sensor, color, shaded);
    const float light = (float)shaded * sensor->rangeScale;
    const float balanced = light * (float)sensor->gain[color] / reference;
    if (!sensor->levelled) return clamp(Truncate(balanced) + kPedestal, 0, kMax14);
    // With levelled sensors green keeps its light as it is, and only red and blue take their gain.
    return clamp(Truncate((color == kGreen ? light : balanced) + (float)kPedestal), 0, kMax14);
}

/// For linear raw samples. The dither lies within `ditherReach` either way.
PAV_KERNEL(correctWB_DS1,
           (PAV_GLOBAL const uint* in, PAV_GLOBAL const LensInfo* lens, PAV_GLOBAL const int* d_random_table,
            PAV_GLOBAL ushort* out, FetchParams p, SensorParams sensor, int ditherReach)) {
    const int column = WorkItemX();
    const int row = WorkItemY();
    if (column >= p.plane.width || row >= p.plane.height) return;
    const int x = ReadoutColumn(&p.raw, p.plane.x + column);
    const int y = ReadoutRow(&p.raw, p.plane.y + row);
    const uint word = InputWord(in, &p.raw, FirstWordIndex(&p.raw, SampleNumber(&p.raw, x, y)));
    // `firstRow` makes the row count from the top of the whole crop, so the seed doesn't depend on
    // how the rows are split between devices.
    const uint seed = word + (uint)(row + p.firstRow + 1) * (uint)column;
    // With a reach of 2 the remainder by 5 runs from 0 to 4, and the dither from -2 to 2.
    const int dither = d_random_table[seed % kDitherTableSize] % (2 * ditherReach + 1) - ditherReach;
    out[row * p.plane.width + column] =
        (ushort)CorrectedSample(&sensor, ColorOfSite(p.raw.cfaPattern, x, y), RawCode(in, &p.raw, x, y),
                                dither, ShadingGain(lens, &sensor.shading, x, y));
}

/// Mirrors the rows between the first `top` and the last `bottom` ones into those. A work item fills one.
PAV_KERNEL(processHQ_ExpandV, (PAV_GLOBAL ushort * plane, Extent size, int top, int bottom)) {
    const int x = WorkItemX();
    const int n = WorkItemY();
    if (x >= size.width || n >= top + bottom) return;
    const int valid = size.height - top - bottom;
    // Skips the valid rows: with height 10 and borders of 2, items 0 to 3 fill rows 0, 1, 8 and 9.
    const int y = n < top ? n : n + valid;
    plane[y * size.width + x] = plane[(top + Mirror(y - top, valid)) * size.width + x];
}
