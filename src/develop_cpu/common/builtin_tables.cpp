/*
 * Builds lookup tables from a few curve points and formulas: the raw transfer, its inverse, a
 * noise ramp and a dither sequence. Each is made on first request as a function's static, which
 * the language initialises once even when threads ask together; later calls return the same table.
 * The transfer and its inverse share the knee and kRawCurve, so a change to these affects both.
 */
#include "develop_cpu/common/builtin_tables.h"

#include <algorithm>
#include <cmath>

#include "core/monotone_curve.h"

namespace pav {
namespace {

// The transfer is the straight line code = 8 linear - 1426 up to its knee.
constexpr int kKneeLinear = 833;
// 5238.
constexpr int kKneeCode = 8 * kKneeLinear - 1426;

// Code against linear value. The first point lies on the straight part and gives the knee its slope.
constexpr CurvePoint kRawCurve[] = {
    {kKneeCode - 8, kKneeLinear - 1},
    {kKneeCode, kKneeLinear},
    {6000, 943},
    {6454, 1024},
    {8192, 1478},
    {9503, 2048},
    {10000, 2339},
    {11946, 4096},
    {12288, 4542},
    {14000, 7753},
    {14172, 8192},
    {16000, 14824},
    {16304, 16383},
    {16383, 16815},
};

constexpr CurvePoint kNoiseRamp[] = {{0, 4},    {4, 5},    {8, 7},     {16, 10},   {32, 16},   {64, 28},
                                     {128, 46}, {256, 70}, {512, 102}, {768, 121}, {1023, 134}};

Table14 BuildLinearisation() {
    Table14 table{};
    for (int code = 0; code < static_cast<int>(table.size()); ++code) {
        // On the straight part code 0 gives 178 and the knee, 5238, gives 833, where the curve
        // takes over.
        table[code] = code <= kKneeCode ? 178 + (code + 4) / 8 : std::lround(MonotoneCurve(kRawCurve, code));
    }
    return table;
}

// Inverts the curve by search. As `linear` rises, `code` only moves forward, to the first code
// whose upper half step reaches the value, which is the nearest one. The search ends because
// kRawCurve climbs to 16815.
Table14 BuildTransfer() {
    Table14 table{};
    int code = kKneeCode;
    for (int linear = 0; linear < static_cast<int>(table.size()); ++linear) {
        while (MonotoneCurve(kRawCurve, code + 0.5) < linear) ++code;
        // The line would go negative near the bottom: linear 178 gives -2, held at 0, and 179
        // gives 6.
        table[linear] = linear <= kKneeLinear ? std::max(kKneeCode - 8 * (kKneeLinear - linear), 0) : code;
    }
    return table;
}

std::array<int32_t, 1024> BuildNoiseRamp() {
    std::array<int32_t, 1024> ramp{};
    // The points cover indices 0 to 1023, the whole ramp.
    for (size_t i = 0; i < ramp.size(); ++i) ramp[i] = std::lround(MonotoneCurve(kNoiseRamp, i));
    return ramp;
}

std::array<int32_t, 4096> BuildDither() {
    std::array<int32_t, 4096> table{};
    uint32_t state = 1;
    for (int32_t& entry : table) {
        // A linear congruential generator with a fixed seed, so the table is the same on every
        // run. Unsigned arithmetic wraps at 32 bits by definition, which the sequence relies on.
        state = state * 214013U + 2531011U;
        // Takes bits 16 to 30, as the low bits of such a generator repeat quickly. Entries run
        // from 0 to 32767; the first state, 2745024, gives 41.
        entry = (state >> 16) & 0x7FFF;
    }
    return table;
}

}  // namespace

const Table14& RawTransferTable() {
    static const Table14 table = BuildTransfer();
    return table;
}

const Table14& RawLinearisationTable() {
    static const Table14 table = BuildLinearisation();
    return table;
}

const std::array<int32_t, 1024>& EdgeNoiseRamp() {
    static const auto ramp = BuildNoiseRamp();
    return ramp;
}

const std::array<int32_t, 4096>& DitherTable() {
    static const auto table = BuildDither();
    return table;
}

}  // namespace pav
