/*
 * Resamples the image so that each pixel comes from where the lens has put it. The kernel measures
 * the pixel's offset from the optical centre at full scale, multiplies it by the factor that
 * Magnification finds for that radius, and converts the result back to a position in the source.
 * It reads six by six pixels there, or two by two near the borders and at reduced scale. As other
 * pixels of `in` are read, `out` has to be another buffer.
 */
#pragma once

// Undoes the lens's distortion, for both chains: a pixel at radius r comes from r (1 + table(r) x strength).

#include "develop_gpu/kernels/common/lens.h"
#include "develop_gpu/kernels/hq/records.h"

PAV_FUNCTION float Magnification(PAV_GLOBAL const LensInfo* lens, float radius, bool keepFraction) {
    // The limit keeps the entry after `whole` inside the table too.
    const Position at = NoFurtherThan(SplitPosition(ImageHeight(lens, radius)), kRadii - 3, keepFraction);
    const float t = at.whole < 1 ? 0.0F : at.fraction;
    // A table value of 0 leaves the pixel in place. With -0.02 and a strength of 1 the factor is
    // 0.98, and a pixel 1000 from the centre comes from 980.
    return ((1.0F - t) * lens->radiusTable[at.whole] + t * lens->radiusTable[at.whole + 1]) *
               lens->distortionScale +
           1.0F;
}

/// Between s[2] (w = 1) and s[3] (w = 0): a straight line, bent by the curvature of the outer samples.
PAV_FUNCTION float SixTaps(const float* s, float w) {
    const float line = s[2] + (s[3] - s[2]) * w;
    const float bend = (line - (s[1] + s[4]) + (s[0] + (s[5] - s[0]) * w)) * 0.125F +
                       (line - (s[1] + (s[4] - s[1]) * w)) * 0.625F;
    // (1 - w) w is 0 at both ends, so a whole position returns its sample unchanged; halfway, a
    // quarter of the bend is added.
    return bend * ((1.0F - w) * w) + (s[2] - s[3]) * w + s[3];
}

PAV_FUNCTION bool FitsSixTaps(int position, int count) {
    // Two samples are needed before the position and three after it: of 10, positions 2 to 6
    // qualify.
    return position >= 2 && position + 3 < count;
}

PAV_FUNCTION float SixBySix(PAV_GLOBAL const Pixel* at, int width, int channel, float fx, float fy) {
    float rows[6];
    for (int row = 0; row < 6; ++row) {
        float samples[6];
        for (int i = 0; i < 6; ++i) samples[i] = (float)at[(row - 2) * width + i - 2].c[channel];
        // The weight belongs to the nearer-to-origin sample s[2], hence 1 - fx.
        rows[row] = SixTaps(samples, 1.0F - fx);
    }
    return SixTaps(rows, 1.0F - fy);
}

PAV_FUNCTION float TwoByTwo(PAV_GLOBAL const Pixel* at, int width, int channel, float fx, float fy) {
    return Bilinear(at[0].c[channel], at[1].c[channel], at[width].c[channel], at[width + 1].c[channel], fx,
                    fy);
}

/// The image and the source are at least 2 x 2. Pixels whose source another device holds come out wrong.
PAV_KERNEL(processHQ_Dist, (PAV_GLOBAL const Pixel* in, PAV_GLOBAL Pixel* out,
                            PAV_GLOBAL const LensInfo* lens, DistortionParams p)) {
    const int x = WorkItemX();
    const int y = WorkItemY();
    if (!IsInside(p.size, x, y)) return;
    const float scale = (float)p.scale;
    const float dx = (float)(x - p.source.x + p.originX) * scale - p.centreX;
    const float dy = (float)(y - p.source.y + p.originY) * scale - p.centreY;
    const float factor = Magnification(lens, sqrt(dx * dx + dy * dy), p.keepFractionPastEnd);
    const Position column = NoFurtherThan(SplitPosition((factor * dx + p.centreX) / scale - (float)p.originX),
                                          p.source.width - 2, p.keepFractionPastEnd);
    const Position row = NoFurtherThan(SplitPosition((factor * dy + p.centreY) / scale - (float)p.originY),
                                       p.source.height - 2, p.keepFractionPastEnd);

    // The source may have rows that this buffer lacks, so the row is limited a second time, now to
    // the buffer, with one row left below for the blend.
    const int top = clamp(row.whole + p.source.y, 0, p.size.height - 2);
    const bool sharp = p.scale == 1 && FitsSixTaps(column.whole, p.source.width) &&
                       FitsSixTaps(row.whole, p.source.height) && FitsSixTaps(top, p.size.height);
    PAV_GLOBAL const Pixel* at = in + top * p.size.width + column.whole + p.source.x;
    Pixel result;
    for (int channel = 0; channel < 4; ++channel) {
        const float value = sharp ? SixBySix(at, p.size.width, channel, column.fraction, row.fraction)
                                  : TwoByTwo(at, p.size.width, channel, column.fraction, row.fraction);
        // The six taps can overshoot; without the clamp, -5 would wrap to 65531.
        result.c[channel] = (ushort)clamp((int)value, 0, kMax16);
    }
    out[y * p.size.width + x] = result;
}
