#pragma once

// The output layouts. A work item packs two neighbouring pixels, because at 12 bits they share a byte.

#include "develop_gpu/kernels/common/pixels.h"

PAV_FUNCTION int SwapBytes(int sample) {
    return (sample & 0xFF) << 8 | sample >> 8;
}

/// The half float nearest to `sample` / 65535.
PAV_FUNCTION int HalfOf(int sample) {
    // Counted in the smallest half's units, a value is its own bit pattern up to 2048; each halving above
    // that raises the exponent field by one.
    float units = (float)sample / 65535.0F * 16777216.0F;
    int exponent = 0;
    for (; units >= 2048.0F; ++exponent) units *= 0.5F;
    return (exponent << 10) + (int)rint(units);
}

PAV_FUNCTION Pixel AlphaYCbCr(Rgb rgb) {
    const float y = 0.7152F * (float)rgb.g + 0.2126F * (float)rgb.r + 0.0722F * (float)rgb.b;
    const float cb = ((float)rgb.b - y) / 1.8556F + 32767.5F;
    const float cr = ((float)rgb.r - y) / 1.5748F + 32767.5F;
    return MakePixel(kMax16, clamp((int)y, 0, kMax16), clamp((int)cb, 0, kMax16), clamp((int)cr, 0, kMax16));
}

/// Black moves to 0 and white to 16384; what lies below black wraps.
PAV_FUNCTION int Rescaled(int sample) {
    return (sample * 1197 + 263534713) >> 12;
}

/// The samples of a 16-bit layout in the order in which they are stored.
PAV_FUNCTION Pixel Arrange16(int sequence, Rgb rgb) {
    switch (sequence) {
    case kSequenceBGR: return MakePixel(rgb.b, rgb.g, rgb.r, kMax16);
    case kSequenceARGB16Big: return MakePixel(kMax16, SwapBytes(rgb.r), SwapBytes(rgb.g), SwapBytes(rgb.b));
    case kSequenceAYCbCr16: return AlphaYCbCr(rgb);
    case kSequenceRGBHalf: return MakePixel(HalfOf(rgb.r), HalfOf(rgb.g), HalfOf(rgb.b), 0);
    case kSequenceBGRAScaled:
        return MakePixel(Rescaled(rgb.b), Rescaled(rgb.g), Rescaled(rgb.r), Rescaled(kMax16));
    default: return OpaquePixel(rgb);
    }
}

PAV_FUNCTION void Pack16(PAV_GLOBAL ushort* out, OutputFormat format, Rgb rgb) {
    const Pixel samples = Arrange16(format.sequence, rgb);
    for (int i = 0; i < 3; ++i) out[i] = samples.c[i];
    if (format.samples == 4) out[3] = samples.c[3];
}

PAV_FUNCTION void Pack8(PAV_GLOBAL uchar* out, OutputFormat format, Rgb rgb) {
    const bool blueFirst = format.sequence == kSequenceBGR;
    out[0] = (uchar)((blueFirst ? rgb.b : rgb.r) >> 8);
    out[1] = (uchar)(rgb.g >> 8);
    out[2] = (uchar)((blueFirst ? rgb.r : rgb.b) >> 8);
    if (format.samples == 4) out[3] = 0xFF;
}

PAV_FUNCTION void Pack10(PAV_GLOBAL uint* out, OutputFormat format, Rgb rgb) {
    uint word = (uint)((rgb.r >> 6) << 20 | (rgb.g >> 6) << 10 | rgb.b >> 6);
    if (format.sequence != kSequenceRGB10Big) word <<= 2;
    if (format.sequence != kSequenceRGB10Little) {
        word = (uint)SwapBytes((int)(word & 0xFFFF)) << 16 | (uint)SwapBytes((int)(word >> 16));
    }
    *out = word;
}

PAV_FUNCTION void PackTwoSamples12(PAV_GLOBAL uchar* out, int first, int second) {
    out[0] = (uchar)(first >> 4);
    out[1] = (uchar)(first >> 12 | (second & 0xF0));
    out[2] = (uchar)(second >> 8);
}

/// The last pair of a row also clears the bytes that fill the row's last word.
PAV_FUNCTION void Pack12(PAV_GLOBAL uchar* row, OutputFormat format, int x, const Rgb* pair) {
    const int start = x / 2 * 9;
    PackTwoSamples12(row + start, pair[0].r, pair[0].g);
    PackTwoSamples12(row + start + 3, pair[0].b, pair[1].r);
    PackTwoSamples12(row + start + 6, pair[1].g, pair[1].b);
    if (x + 2 < format.size.width) return;
    for (int i = start + 9; i < format.rowBytes; ++i) row[i] = 0;
}

/// Writes pixels `x` and `x + 1` of row `y`.
PAV_FUNCTION void PackPair(PAV_GLOBAL uchar* target, OutputFormat format, int bits, int x, int y,
                           const Rgb* pair) {
    PAV_GLOBAL uchar* row = target + (int64)y * format.rowBytes;
    if (bits == 12) Pack12(row, format, x, pair);
    for (int i = 0; i < 2; ++i) {
        if (bits == 8) Pack8(row + (x + i) * format.samples, format, pair[i]);
        if (bits == 10) Pack10((PAV_GLOBAL uint*)row + x + i, format, pair[i]);
        if (bits == 16) Pack16((PAV_GLOBAL ushort*)row + (x + i) * format.samples, format, pair[i]);
    }
}

#ifdef PAV_OPENCL
/// An image takes the samples of a layout of four 16-bit ones; for any other layout it takes RGBA.
PAV_FUNCTION void PackPairIntoImage(__write_only image2d_t target, OutputFormat format, int bits, int x,
                                    int y, const Rgb* pair) {
    const int sequence = bits == 16 && format.samples == 4 ? format.sequence : kSequenceRGB;
    for (int i = 0; i < 2; ++i) {
        const Pixel pixel = Arrange16(sequence, pair[i]);
        const int2 position = (int2)(x + i, y + format.firstImageRow);
        write_imagef(target, position, (float4)(pixel.c[0], pixel.c[1], pixel.c[2], pixel.c[3]) / 65535.0F);
    }
}
#endif
