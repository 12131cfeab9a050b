#include "develop_cpu/common/distortion.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>

#include "core/vectorize.h"
#include "develop_cpu/common/saturate.h"

// The vectors below are only passed between functions that are inlined into the row functions, so how one
// would be returned without AVX does not matter.
#pragma GCC diagnostic ignored "-Wpsabi"

namespace pav {
namespace {

constexpr int kChunk = 256;
constexpr int kBlock = 16;
constexpr int kLastRadiusIndex = kRadiusTableSize - 3;

// Where the samples of one chunk come from.
struct Sources {
    std::array<int32_t, kChunk> column;
    std::array<int32_t, kChunk> row;
    std::array<float, kChunk + kBlock> fx;  // finite beyond the chunk too, for the block that ends it
    std::array<float, kChunk> fy;
};

float FromAxis(int position, int origin, int scale, float centre) {
    return static_cast<float>(position + origin) * static_cast<float>(scale) - centre;
}

// The factor by which the lens has moved each sample away from the axis.
void FactorRow(const tagLensCorrectionInfo& lens, DistortionGeometry geometry, int y, int firstCol, int count,
               float* __restrict factors) {
    const float dy = FromAxis(y, geometry.originY, geometry.scale, geometry.centreY);
    const float pixelPitch = lens.pixelPitch;
    std::array<int32_t, kChunk> index;
    std::array<float, kChunk> t;
    for (int i = 0; i < count; ++i) {
        const float dx = FromAxis(firstCol + i, geometry.originX, geometry.scale, geometry.centreX);
        const float radius = std::sqrt(dx * dx + dy * dy) * pixelPitch / kImageHeightMm * kImageHeightUnits;
        const SplitPosition at = SplitWithin(radius, kLastRadiusIndex, geometry.keepFractionPastEnd);
        index[i] = at.whole;
        t[i] = radius < 1 ? 0.0F : at.fraction;
    }
    std::array<std::array<float, 2>, kChunk> around;
    for (int i = 0; i < count; ++i) std::memcpy(&around[i], &lens.radiusTable[index[i]], sizeof(around[i]));
    const float strength = lens.distortionScale;
    for (int i = 0; i < count; ++i) {
        factors[i] = ((1 - t[i]) * around[i][0] + t[i] * around[i][1]) * strength + 1;
    }
}

void LocateSources(const float* factors, DistortionGeometry geometry, int width, int height, int y,
                   int firstCol, int count, Sources* __restrict sources) {
    const auto locate = [&](float factor, int position, int origin, float centre, int size) {
        const float moved = factor * FromAxis(position, origin, geometry.scale, centre) + centre;
        return SplitWithin(moved / static_cast<float>(geometry.scale) - static_cast<float>(origin), size - 2,
                           geometry.keepFractionPastEnd);
    };
    for (int i = 0; i < count; ++i) {
        const SplitPosition column =
            locate(factors[i], firstCol + i, geometry.originX, geometry.centreX, width);
        const SplitPosition row = locate(factors[i], y, geometry.originY, geometry.centreY, height);
        sources->column[i] = column.whole;
        sources->fx[i] = column.fraction;
        sources->row[i] = row.whole;
        sources->fy[i] = row.fraction;
    }
}

// Of each fraction f: w = 1 - f, the weight of the nearer sample, and the bend's weight (1 - w) w. Every row
// and every plane of an output shares them.
struct Weights {
    std::array<float, kChunk + kBlock> w;
    std::array<float, kChunk + kBlock> bend;
};

void Weigh(const float* __restrict fractions, int count, Weights* __restrict weights) {
    for (int i = 0; i < count; ++i) {
        const float w = 1 - fractions[i];
        weights->w[i] = w;
        weights->bend[i] = (1 - w) * w;
    }
}

// Between c (w = 1) and d (w = 0): a straight line, bent by the curvature of the outer samples. The step
// (d - c) w is taken once: (c - d) w is exactly its negative.
template <class Value>
Value SixTaps(Value a, Value b, Value c, Value d, Value e, Value h, Value w, Value bend) {
    const Value step = (d - c) * w;
    const Value line = c + step;
    const Value curve = (line - (b + e) + (a + (h - a) * w)) * 0.125F + (line - (b + (e - b) * w)) * 0.625F;
    return curve * bend - step + d;
}

// The four samples that each output of a chunk is made from, tap by tap, so that the bilinear interpolation
// runs over plain arrays.
using Taps = std::array<std::array<std::array<uint16_t, kChunk + kBlock>, 2>, 2>;

// Each of the six rows of the kernel, interpolated along the row, for every output of a chunk.
using Lines = std::array<std::array<float, kChunk + kBlock>, 6>;

uint16_t TwoByTwo(float p00, float p01, float p10, float p11, float fx, float fy) {
    return TruncateWithin(Bilinear(p00, p01, p10, p11, fx, fy), 0, UINT16_MAX);
}

void Interpolate(const Taps& taps, const Sources& sources, uint16_t* __restrict out, int count) {
    for (int i = 0; i < count; ++i) {
        out[i] = TwoByTwo(taps[0][0][i], taps[0][1][i], taps[1][0][i], taps[1][1][i], sources.fx[i],
                          sources.fy[i]);
    }
}

// A lens shifts neighbours by nearly the same amount, so their sources mostly lie side by side: a run, which
// is cut off at kBlock samples.
struct Runs {
    int count = 0;
    std::array<int, kChunk + 1> start;
};

// Byte i is 1 where output i takes its samples from right beside those of output i - 1. A run ends at the
// first 0 past its start, and the bytes beyond the chunk are 0.
using Followers = std::array<uint8_t, kChunk + 2 * kBlock>;

void MarkFollowers(const Sources& sources, int count, Followers* __restrict follows) {
    const int32_t* __restrict row = sources.row.data();
    const int32_t* __restrict column = sources.column.data();
    uint8_t* __restrict follow = follows->data();
    follow[0] = 0;
    for (int i = 1; i < count; ++i) {
        follow[i] = static_cast<uint8_t>((row[i] == row[i - 1]) & (column[i] == column[i - 1] + 1));
    }
    std::fill(follow + count, follow + follows->size(), uint8_t{0});
}

static_assert(kBlock == 16, "a run's followers are read as two words");

// Eight followers to a word: the lowest byte that is 0 ends the run, and the 16th output starts a new one.
void FindRuns(const Sources& sources, int count, Runs& runs) {
    constexpr uint64_t kLowBits = 0x0101010101010101;
    Followers follows;
    Vectorized<MarkFollowers>(sources, count, &follows);
    int found = 0;
    for (int first = 0; first < count;) {
        runs.start[found++] = first;
        uint64_t near = 0;
        uint64_t far = 0;
        std::memcpy(&near, &follows[first + 1], sizeof near);
        std::memcpy(&far, &follows[first + 9], sizeof far);
        const uint64_t nearEnds = ~near & kLowBits;
        const uint64_t farEnds = (~far & kLowBits) | uint64_t{1} << 56;
        first += 1 + (nearEnds != 0 ? std::countr_zero(nearEnds) : 64 + std::countr_zero(farEnds)) / 8;
    }
    runs.start[found] = count;
    runs.count = found;
}

void Gather(const uint16_t* corner, ptrdiff_t stride, int first, int length, Taps& taps) {
    for (int row = 0; row < 2; ++row) {
        for (int column = 0; column < 2; ++column) {
            std::memcpy(&taps[row][column][first], corner + row * stride + column, length * sizeof(uint16_t));
        }
    }
}

// Where the kernel would reach outside the plane it is moved inside. The plane is no smaller than it.
void ResampleTwoByTwo(const ConstPlane& plane, const Sources& sources, const Runs& runs, uint16_t* out) {
    alignas(64) Taps taps;
    for (int k = 0; k < runs.count; ++k) {
        const int first = runs.start[k];
        const uint16_t* row = plane.Row(std::clamp(sources.row[first], 0, plane.height - 2));
        const int left = sources.column[first];
        if (left >= 0 && left + 2 + kBlock <= plane.width) {
            // The next run overwrites what is copied beyond this one.
            Gather(row + left, plane.stride, first, kBlock, taps);
            continue;
        }
        for (int i = first; i < runs.start[k + 1]; ++i) {
            Gather(row + std::clamp(left + i - first, 0, plane.width - 2), plane.stride, i, 1, taps);
        }
    }
    Interpolate(taps, sources, out, runs.start[runs.count]);
}

// Eight outputs of a line, a vector of 256 bits. As plain loops, GCC widens the samples of every tap anew,
// sixteen at a time from one load that it then splits; here each sample is widened once and the taps are
// windows on the widened samples. Every lane is computed as a float alone would be.
using EightFloats = float __attribute__((vector_size(32)));
using EightSamples = uint16_t __attribute__((vector_size(16)));
using EightWords = int32_t __attribute__((vector_size(32)));

EightFloats WidenEight(const uint16_t* samples) {
    EightSamples narrow;
    std::memcpy(&narrow, samples, sizeof narrow);
    // Each sample with a zero above it, which GCC reads as a zero extension.
    const auto halves =
        __builtin_shufflevector(narrow, EightSamples{}, 0, 8, 1, 8, 2, 8, 3, 8, 4, 8, 5, 8, 6, 8, 7, 8);
    EightWords words;
    std::memcpy(&words, &halves, sizeof words);
    return __builtin_convertvector(words, EightFloats);
}

EightFloats LoadEight(const float* values) {
    EightFloats loaded;
    std::memcpy(&loaded, values, sizeof loaded);
    return loaded;
}

// Samples `kFirst` to `kFirst + 7` of the sixteen in `low` and `high`.
template <int kFirst>
EightFloats Window(EightFloats low, EightFloats high) {
    return __builtin_shufflevector(low, high, kFirst, kFirst + 1, kFirst + 2, kFirst + 3, kFirst + 4,
                                   kFirst + 5, kFirst + 6, kFirst + 7);
}

// Outputs `first` to `first + 8` of the six lines. Each row's sixteen samples are widened once, and the taps
// are windows on them.
void AlongRowsEight(const uint16_t* corner, ptrdiff_t stride, const Weights& across, int first,
                    Lines& lines) {
    const EightFloats w = LoadEight(&across.w[first]);
    const EightFloats bend = LoadEight(&across.bend[first]);
    for (int row = 0; row < 6; ++row) {
        const uint16_t* s = corner + row * stride;
        const EightFloats low = WidenEight(s);
        const EightFloats high = WidenEight(s + 8);
        const EightFloats line =
            SixTaps(low, Window<1>(low, high), Window<2>(low, high), Window<3>(low, high),
                    Window<4>(low, high), Window<5>(low, high), w, bend);
        std::memcpy(&lines[row][first], &line, sizeof line);
    }
}

static_assert(kBlock == 16, "a block is taken as two times eight outputs");

// A block reads this many samples of each row from its first.
constexpr int kBlockSamples = kBlock + 8;

// Outputs `first` to `first + length` of the six lines, whose samples start at `corner` and lie side by side,
// and up to seven more. `length` is at most kBlock.
void AlongRows(const uint16_t* corner, ptrdiff_t stride, const Weights& across, int first, int length,
               Lines& lines) {
    AlongRowsEight(corner, stride, across, first, lines);
    if (length > 8) AlongRowsEight(corner + 8, stride, across, first + 8, lines);
}

// Output `first` alone.
void AlongRowsAt(const uint16_t* corner, ptrdiff_t stride, const Weights& across, int first, Lines& lines) {
    for (int row = 0; row < 6; ++row) {
        const uint16_t* s = corner + row * stride;
        lines[row][first] =
            SixTaps<float>(s[0], s[1], s[2], s[3], s[4], s[5], across.w[first], across.bend[first]);
    }
}

// Eight values truncated within 0 to 65535, as TruncateWithin does each. Written for plain floats, GCC keeps
// a mask for each end and blends the truncated words with them.
EightSamples TruncateEight(EightFloats values) {
    const EightFloats low{};
    const EightFloats high = low + static_cast<float>(UINT16_MAX);
    const EightFloats raised = values > low ? values : low;  // NaN gives 0, as in Clamp
    const EightFloats within = raised < high ? raised : high;
    return __builtin_convertvector(__builtin_convertvector(within, EightWords), EightSamples);
}

void DownLines(const Lines& lines, const Weights& down, uint16_t* __restrict out, int count) {
    int i = 0;
    for (; i + 8 <= count; i += 8) {
        const auto line = [&](int row) { return LoadEight(&lines[row][i]); };
        const EightSamples values =
            TruncateEight(SixTaps(line(0), line(1), line(2), line(3), line(4), line(5), LoadEight(&down.w[i]),
                                  LoadEight(&down.bend[i])));
        std::memcpy(out + i, &values, sizeof values);
    }
    for (; i < count; ++i) {
        const float value = SixTaps<float>(lines[0][i], lines[1][i], lines[2][i], lines[3][i], lines[4][i],
                                           lines[5][i], down.w[i], down.bend[i]);
        out[i] = TruncateWithin(value, 0, UINT16_MAX);
    }
}

// Along the rows first, straight from the plane, as the samples of a run lie side by side; then down. Each
// run is taken eight outputs at a time, and the next run overwrites what its last eight make beyond its end.
void ResampleSixBySix(const ConstPlane& plane, const Sources& sources, const Runs& runs,
                      const Weights& across, const Weights& down, uint16_t* out) {
    alignas(64) Lines lines;
    for (int k = 0; k < runs.count; ++k) {
        const int first = runs.start[k];
        const uint16_t* row = plane.Row(std::clamp(sources.row[first] - 2, 0, plane.height - 6));
        const int left = sources.column[first] - 2;
        if (left >= 0 && left + kBlockSamples <= plane.width) {
            AlongRows(row + left, plane.stride, across, first, runs.start[k + 1] - first, lines);
            continue;
        }
        for (int i = first; i < runs.start[k + 1]; ++i) {
            AlongRowsAt(row + std::clamp(left + i - first, 0, plane.width - 6), plane.stride, across, i,
                        lines);
        }
    }
    DownLines(lines, down, out, runs.start[runs.count]);
}

bool FitsSixBySix(const ConstPlane& plane, const Sources& sources, int i) {
    return sources.column[i] >= 2 && sources.column[i] <= plane.width - 4 && sources.row[i] >= 2 &&
           sources.row[i] <= plane.height - 4;
}

void MendEdges(const ConstPlane& plane, const Sources& sources, const Runs& runs, uint16_t* out) {
    for (int k = 0; k < runs.count; ++k) {
        const int end = runs.start[k + 1];
        if (FitsSixBySix(plane, sources, runs.start[k]) && FitsSixBySix(plane, sources, end - 1)) continue;
        for (int i = runs.start[k]; i < end; ++i) {
            if (FitsSixBySix(plane, sources, i)) continue;
            const uint16_t* p = plane.Row(sources.row[i]) + sources.column[i];
            out[i] = TwoByTwo(p[0], p[1], p[plane.stride], p[plane.stride + 1], sources.fx[i], sources.fy[i]);
        }
    }
}

}  // namespace

void RemapDistortedRow(const tagLensCorrectionInfo& lens, const DistortionGeometry& geometry,
                       std::span<const ConstPlane> sources, int y, int firstCol, int count,
                       std::span<uint16_t* const> out) {
    std::array<float, kChunk> factors;
    Sources located{};
    Runs runs;
    Weights across;
    Weights down;
    const bool sixBySix = geometry.scale == 1 && std::min(sources[0].width, sources[0].height) >= 6;
    for (int done = 0; done < count; done += kChunk) {
        const int length = std::min(kChunk, count - done);
        Vectorized<FactorRow>(lens, geometry, y, firstCol + done, length, factors.data());
        Vectorized<LocateSources>(factors.data(), geometry, sources[0].width, sources[0].height, y,
                                  firstCol + done, length, &located);
        FindRuns(located, length, runs);
        if (sixBySix) {
            Vectorized<Weigh>(located.fx.data(), kChunk + kBlock, &across);
            Vectorized<Weigh>(located.fy.data(), length, &down);
        }
        for (size_t k = 0; k < sources.size(); ++k) {
            if (sixBySix) {
                Vectorized<ResampleSixBySix>(sources[k], located, runs, across, down, out[k] + done);
                MendEdges(sources[k], located, runs, out[k] + done);
            } else {
                Vectorized<ResampleTwoByTwo>(sources[k], located, runs, out[k] + done);
            }
        }
    }
}

}  // namespace pav
