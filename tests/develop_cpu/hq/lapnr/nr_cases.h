#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "core/worker_pool.h"
#include "develop_cpu/hq/lapnr/param_set.h"
#include "develop_cpu/hq/lapnr/pyramid.h"

namespace pav::test {

using NrSet = lapnr::LAPNR_PARAM_SET_T;
using NrWords = std::array<int32_t, 1872>;

/// Cells of G1 R over B G2.
struct NrMosaic {
    int width;
    int height;
    std::vector<uint16_t> samples;
};

struct NrResult {
    std::vector<uint16_t> mosaic;
    std::vector<int16_t> chroma;  ///< blue, then red, of each pixel

    bool operator==(const NrResult&) const = default;
};

/// From a single cell, through every depth of pyramid, to all seven levels with odd sizes among them.
inline constexpr std::array<std::array<int, 2>, 10> kNrSizes = {
    {{2, 2}, {3, 5}, {4, 4}, {70, 2}, {6, 67}, {10, 14}, {31, 18}, {38, 45}, {64, 64}, {203, 142}}};

/// Coloured patches under noise of every strength, up to `top`.
NrMosaic PatchyMosaic(int width, int height, int top);

/// The built-in sets, sets of plausible words that all differ, and sets with extreme and arbitrary words.
std::vector<NrSet> SoundSets();
std::vector<NrSet> WildSets();

NrResult ReduceOnCpu(NrMosaic mosaic, const NrSet& set, WorkerPool& pool, lapnr::Pyramid& pyramid);
NrResult ReduceOnCpu(const NrMosaic& mosaic, const NrSet& set);

}  // namespace pav::test
