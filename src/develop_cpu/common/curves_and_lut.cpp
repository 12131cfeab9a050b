#include "develop_cpu/common/curves_and_lut.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>

#include <immintrin.h>

#include "core/vectorize.h"
#include "develop_cpu/common/row_functions.h"

namespace pav {
namespace {

constexpr uint16_t kLegalPeakWhite = 60160;

bool IsHlg(uint32_t gamma) {
    return gamma == kPavGamma_BT2100HLG || gamma == kPavGamma_LegalHLG;
}

// The output curves of these gammas start from OrsanLog2 codes, not from linear light.
bool FollowsToneCurve(uint32_t gamma) {
    return IsHlg(gamma) || gamma == kPavGamma_BT2100PQ || gamma == kPavGamma_ST2084 ||
           gamma == kPavGamma_DisplayPQ;
}

void LimitRow(uint16_t* samples, uint16_t limit, int count) {
    for (int x = 0; x < count; ++x) samples[x] = std::min(samples[x], limit);
}

// Plain loads measured twice as fast as vector gathers. Their results leave in one store per group. `in`
// may be `out`.
void LookUpRow(const uint16_t* table, const uint16_t* in, uint16_t* out, int count) {
    std::array<uint16_t, 8> group{};
    int x = 0;
    for (; count - x >= std::ssize(group); x += std::ssize(group)) {
        for (size_t k = 0; k < group.size(); ++k) group[k] = table[in[x + k]];
        std::memcpy(out + x, group.data(), sizeof(group));
    }
    for (; x < count; ++x) out[x] = table[in[x]];
}

// Pixels per round of the LUT, few enough for their tetrahedra to stay in the first-level cache.
constexpr int kLutBatch = 256;

// The walk from a cell's origin to its far corner that steps along the largest fraction first.
struct Tetrahedra {
    std::array<std::array<int32_t, kLutBatch>, 3> node;  // origin, second and third corner, in bytes
    std::array<std::array<uint32_t, kLutBatch>, 4> weight;
};

// Steps between nodes, in bytes, which spares the corners' addresses a multiplication.
constexpr int kRedStep = sizeof(Lut3D::Node);
constexpr int kGreenStep = kRedStep * Lut3D::kPoints;
constexpr int kBlueStep = kGreenStep * Lut3D::kPoints;
constexpr int kDiagonalStep = kRedStep + kGreenStep + kBlueStep;

// A channel's fraction above its step to the next node, so that the largest and the smallest of three keys
// give a fraction together with its step. The steps differ, so keys never tie.
constexpr int kFractionShift = 16;
constexpr int kStepMask = (1 << kFractionShift) - 1;
static_assert(kBlueStep <= kStepMask);

int CornerKey(uint16_t value, int step) {
    return (value >> 5 & 63) << kFractionShift | step;
}

int FractionOf(int key) {
    return key >> kFractionShift;
}

int StepOf(int key) {
    return key & kStepMask;
}

// Where two fractions are equal, the corner between their steps has no weight, so either order will do.
void FindTetrahedra(const uint16_t* red, const uint16_t* green, const uint16_t* blue,
                    Tetrahedra& __restrict cells, int count) {
    for (int x = 0; x < count; ++x) {
        const int r = CornerKey(red[x], kRedStep);
        const int g = CornerKey(green[x], kGreenStep);
        const int b = CornerKey(blue[x], kBlueStep);
        const int most = std::max(r, std::max(g, b));
        const int least = std::min(r, std::min(g, b));
        const int middle = r + g + b - most - least;
        const int origin =
            (red[x] >> 11) * kRedStep + (green[x] >> 11) * kGreenStep + (blue[x] >> 11) * kBlueStep;
        cells.node[0][x] = origin;
        cells.node[1][x] = origin + StepOf(most);
        cells.node[2][x] = origin + kDiagonalStep - StepOf(least);
        cells.weight[0][x] = 64 - FractionOf(most);
        cells.weight[1][x] = FractionOf(most) - FractionOf(middle);
        cells.weight[2][x] = FractionOf(middle) - FractionOf(least);
        cells.weight[3][x] = FractionOf(least);
    }
}

using NodeVector = uint32_t __attribute__((vector_size(sizeof(Lut3D::Node))));

NodeVector LoadNode(const std::byte* node) {
    NodeVector value;
    std::memcpy(&value, node, sizeof(value));
    return value;
}

// The plain form, one pixel to a vector, from pixel `first` on.
void WeighCorners(const std::byte* nodes, const Tetrahedra& cells, int first, Lut3D::Node* __restrict sums,
                  int count) {
    for (int x = first; x < count; ++x) {
        const NodeVector sum = LoadNode(nodes + cells.node[0][x]) * cells.weight[0][x] +
                               LoadNode(nodes + cells.node[1][x]) * cells.weight[1][x] +
                               LoadNode(nodes + cells.node[2][x]) * cells.weight[2][x] +
                               LoadNode(nodes + cells.node[0][x] + kDiagonalStep) * cells.weight[3][x];
        std::memcpy(&sums[x], &sum, sizeof(sum));
    }
}

void StoreSums(const Lut3D::Node* sums, uint16_t* __restrict red, uint16_t* __restrict green,
               uint16_t* __restrict blue, int count) {
    for (int x = 0; x < count; ++x) {
        red[x] = std::min(sums[x][0] >> 6, 65535U);
        green[x] = std::min(sums[x][1] >> 6, 65535U);
        blue[x] = std::min(sums[x][2] >> 6, 65535U);
    }
}

// A channel of eight pixels to a vector, a pixel to a lane.
struct CornerLanes {
    __m256i red, green, blue;
};

// Pixel i + 4 of the eight takes the upper half of pixel i's vector.
[[PAV_TARGET_AVX2]] __m256i LoadPair(const std::byte* nodes, const int32_t* node, int i, int step) {
    const auto* low = reinterpret_cast<const __m128i*>(nodes + node[i] + step);
    const auto* high = reinterpret_cast<const __m128i*>(nodes + node[i + 4] + step);
    return _mm256_inserti128_si256(_mm256_castsi128_si256(_mm_loadu_si128(low)), _mm_loadu_si128(high), 1);
}

[[PAV_TARGET_AVX2]] CornerLanes LoadCorners(const std::byte* nodes, const int32_t* node, int step) {
    const __m256i pair0 = LoadPair(nodes, node, 0, step);
    const __m256i pair1 = LoadPair(nodes, node, 1, step);
    const __m256i pair2 = LoadPair(nodes, node, 2, step);
    const __m256i pair3 = LoadPair(nodes, node, 3, step);
    const __m256i redGreen01 = _mm256_unpacklo_epi32(pair0, pair1);
    const __m256i redGreen23 = _mm256_unpacklo_epi32(pair2, pair3);
    const __m256i blue01 = _mm256_unpackhi_epi32(pair0, pair1);
    const __m256i blue23 = _mm256_unpackhi_epi32(pair2, pair3);
    return {_mm256_unpacklo_epi64(redGreen01, redGreen23), _mm256_unpackhi_epi64(redGreen01, redGreen23),
            _mm256_unpacklo_epi64(blue01, blue23)};
}

// The sums stay below 2^31, so the signed saturation of the pack is the cap at 65535.
[[PAV_TARGET_AVX2]] void StoreLanes(__m256i sum, uint16_t* samples) {
    const __m256i value = _mm256_srli_epi32(sum, 6);
    const __m128i packed =
        _mm_packus_epi32(_mm256_castsi256_si128(value), _mm256_extracti128_si256(value, 1));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(samples), packed);
}

// The plain form's sums and stores, eight pixels at a time; the plain form finishes the run. Each corner is
// read as whole nodes and turned into a vector per channel in the registers: gathers, and plain loads into
// channel arrays, measured slower than the plain form, and the same shuffles as vector extensions spill.
// Returns how many pixels it has done, a multiple of eight.
[[PAV_TARGET_AVX2]] int WeighCornersInLanes(const std::byte* nodes, const Tetrahedra& cells,
                                            const RgbRow& row, int count) {
    constexpr std::array<int, 4> kCornerNode = {0, 1, 2, 0};
    constexpr std::array<int, 4> kCornerStep = {0, 0, 0, kDiagonalStep};
    int x = 0;
    for (; count - x >= 8; x += 8) {
        CornerLanes sum{};
        for (size_t corner = 0; corner < kCornerNode.size(); ++corner) {
            const CornerLanes node =
                LoadCorners(nodes, cells.node[kCornerNode[corner]].data() + x, kCornerStep[corner]);
            const __m256i weight =
                _mm256_loadu_si256(reinterpret_cast<const __m256i*>(cells.weight[corner].data() + x));
            sum.red = _mm256_add_epi32(sum.red, _mm256_mullo_epi32(node.red, weight));
            sum.green = _mm256_add_epi32(sum.green, _mm256_mullo_epi32(node.green, weight));
            sum.blue = _mm256_add_epi32(sum.blue, _mm256_mullo_epi32(node.blue, weight));
        }
        StoreLanes(sum.red, row.red + x);
        StoreLanes(sum.green, row.green + x);
        StoreLanes(sum.blue, row.blue + x);
    }
    return x;
}

}  // namespace

void ApplyCurve(const CurveRef& curve, uint16_t* samples, int count) {
    ApplyCurve(curve, samples, samples, count);
}

void ApplyCurve(const CurveRef& curve, const uint16_t* in, uint16_t* out, int count) {
    const size_t last = curve.values.size() - 1;
    if (last < UINT16_MAX) {
        Vectorized<CopyLimitedRow>(in, static_cast<uint16_t>(last), out, count);
        in = out;
    }
    LookUpRow(curve.values.data(), in, out, count);
}

void ApplyCurve(const CurveRef& curve, const RgbRow& row, int count) {
    for (uint16_t* samples : row.Channels()) ApplyCurve(curve, samples, count);
}

void ApplyLut3D(const Lut3D& lut, const RgbRow& row, int count) {
    alignas(64) Tetrahedra cells;
    alignas(64) std::array<Lut3D::Node, kLutBatch> sums;
    const auto* nodes = reinterpret_cast<const std::byte*>(lut.Nodes().data());
    for (int x = 0; x < count; x += kLutBatch) {
        const int batch = std::min(kLutBatch, count - x);
        const RgbRow part = row.From(x);
        Vectorized<FindTetrahedra>(part.red, part.green, part.blue, cells, batch);
        const int done =
            ActiveCpuLevel() >= CpuLevel::kAvx2 ? WeighCornersInLanes(nodes, cells, part, batch) : 0;
        Vectorized<WeighCorners>(nodes, cells, done, sums.data(), batch);
        const RgbRow rest = part.From(done);
        Vectorized<StoreSums>(sums.data() + done, rest.red, rest.green, rest.blue, batch - done);
    }
}

CurvesAndLut::CurvesAndLut(const PavDevelopBlock& block, uint32_t outGamma) {
    if (block.lutRequired || block.halvoLutRequired) {
        if (!block.toneCurve) return;
        toneCurve_ = block.toneCurve;
        if (block.lutRequired && FollowsToneCurve(outGamma)) {
            if (!block.outputCurve) return;
            outputCurve_ = block.outputCurve;
            limitToPeakWhite_ = IsHlg(outGamma);
        }
        lut_ = block.lut3d.table.get();
    } else if (block.outputCurveRequired && block.outputCurve) {
        if (FollowsToneCurve(outGamma)) toneCurve_ = block.toneCurve;
        outputCurve_ = block.outputCurve;
    }
    // Two look-ups that follow each other with nothing between cost as much as one when the second is
    // worked out once for every entry of the first.
    if (toneCurve_ && outputCurve_) {
        composed_.resize(toneCurve_.values.size());
        ApplyCurve(outputCurve_, toneCurve_.values.data(), composed_.data(), std::ssize(composed_));
        if (limitToPeakWhite_) Vectorized<LimitRow>(composed_.data(), kLegalPeakWhite, std::ssize(composed_));
    }
}

uint16_t CurvesAndLut::CurveLimit() const {
    return limitToPeakWhite_ ? kLegalPeakWhite : UINT16_MAX;
}

CurveRef CurvesAndLut::Curves() const {
    if (!composed_.empty()) return {.values = composed_};
    return outputCurve_ ? outputCurve_ : toneCurve_;
}

CurveRef CurvesAndLut::LastCurve() const {
    return lut_ != nullptr ? CurveRef{} : Curves();
}

void CurvesAndLut::Apply(const RgbRow& row, int count, bool leaveLastCurve) const {
    const CurveRef curves = Curves();
    if (curves && !(leaveLastCurve && lut_ == nullptr)) ApplyCurve(curves, row, count);
    if (lut_ != nullptr) ApplyLut3D(*lut_, row, count);
}

}  // namespace pav
