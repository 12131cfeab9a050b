#pragma once

// The input is a stream of little-endian words that pays no heed to rows.

#include "develop_gpu/kernels/common/pixels.h"

enum { kRed, kGreen, kBlue };

/// The black of linear raw values.
enum { kPedestal = 512 };

PAV_FUNCTION int ColorOfSite(int cfaPattern, int x, int y) {
    return ((x ^ cfaPattern) & 1) + ((y ^ cfaPattern >> 1) & 1);
}

PAV_FUNCTION int ReadoutColumn(const RawInput* raw, int x) {
    return raw->readout.x + Mirror(x - raw->readout.x, raw->readout.width);
}

PAV_FUNCTION int ReadoutRow(const RawInput* raw, int y) {
    return raw->readout.y + Mirror(y - raw->readout.y, raw->readout.height);
}

/// The input may end inside a word, and nothing lies behind it.
PAV_FUNCTION uint InputWord(PAV_GLOBAL const uint* in, const RawInput* raw, uint index) {
    if (index < raw->bytes / 4) return in[index];
    uint word = 0;
    for (uint i = 4 * index; i < raw->bytes; ++i) word |= (uint)((PAV_GLOBAL const uchar*)in)[i] << i % 4 * 8;
    return word;
}

/// The word that starts the group of samples to which sample `n` belongs.
PAV_FUNCTION uint FirstWordIndex(const RawInput* raw, uint n) {
    return raw->packedBits == 10 ? n / 3 : raw->packedBits == 12 ? n / 8 * 3 : n / 2;
}

PAV_FUNCTION uint SampleNumber(const RawInput* raw, int x, int y) {
    return (uint)y * (uint)raw->rowLength + (uint)x;
}

/// The code at a position inside the frame, limited to its depth.
PAV_FUNCTION int RawCode(PAV_GLOBAL const uint* in, const RawInput* raw, int x, int y) {
    const uint n = SampleNumber(raw, x, y);
    const uint bits = (uint)raw->packedBits;
    const uint start = bits == 10 ? n % 3 * 10 + 2 : bits == 12 ? n % 8 * 12 : n % 2 * 16;
    const uint index = FirstWordIndex(raw, n) + start / 32;
    const uint shift = start % 32;
    uint code = InputWord(in, raw, index) >> shift;
    if (shift + bits > 32) code |= InputWord(in, raw, index + 1) << (32 - shift);
    return min((int)(code & ((1U << bits) - 1)), raw->maxCode);
}
