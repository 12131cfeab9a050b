/*
 * Supplies the mosaics and parameter sets on which forms of the noise reduction are compared, and
 * runs the library's CPU form on them. Generators have fixed seeds, so each call with the same
 * arguments gives the same data. ReduceOnCpu gathers the filtered mosaic and the chroma left in
 * the pyramid into one NrResult.
 */
#include "develop_cpu/hq/lapnr/nr_cases.h"

#include <algorithm>
#include <bit>
#include <random>

#include "PavSdk.h"
#include "develop_cpu/hq/lapnr/param_sets.h"
#include "develop_cpu/hq/lapnr/passes.h"

namespace pav::test {
namespace {

NrSet PlausibleSet(uint32_t seed) {
    std::mt19937 random(seed);
    // Includes both 0 and `most`.
    const auto upTo = [&](int most) { return static_cast<int>(random() % (most + 1)); };
    const auto coring = [&] {
        return lapnr::NrCoring{{upTo(200), 150 + upTo(900)},
                               {upTo(16), upTo(20), upTo(16)},
                               {3 + upTo(2), 4 + upTo(1), 4 + upTo(1)},
                               {upTo(99), upTo(150), upTo(700)}};
    };
    NrSet set{};
    // Seeds 1 and 2 cover both a master that scales the curve and one of zero.
    set.y2bc.master = seed % 2 == 0 ? 0 : 45;
    for (int& strength : set.y2bc.curve) strength = upTo(127);
    for (auto& level : set.planes) {
        for (lapnr::NrPlaneRecord& record : level) record = {upTo(20), 3 + upTo(3), coring(), coring()};
    }
    for (int& alpha : set.alpha) alpha = upTo(32);
    for (int& enable : set.medianEnable) enable = upTo(2);
    for (lapnr::NrCoring& record : set.chroma) record = coring();
    set.mix = {.setup = upTo(999), .indexShift = 2 + upTo(3)};
    // From -500 to 9500, to reach both ends of the mix: the reference shifts a share right by 3
    // and limits it to 0 to 1024, so 9500 becomes 1187 and then 1024, and -500 becomes 0.
    for (int& share : set.mix.curve) share = upTo(10000) - 500;
    return set;
}

}  // namespace

// Patches are 23 by 17 samples, and each site of a cell has its own level. With `top` 16383, the
// sample at (25, 0) lies in patch 2 at the second site: its level is 2047 * 4 = 8188, its noise
// 1023 either way. `top` must be at least 512 where patch 8 occurs, since its noise range is `top`
// >> 9 and must not be zero.
NrMosaic PatchyMosaic(int width, int height, int top) {
    std::minstd_rand random(width * height);
    NrMosaic mosaic{width, height};
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const int patch = 1 + x / 23 + y / 17 * 3;
            const int level = top / 8 * (patch * (1 + x % 2 + y % 2 * 2) % 9);
            const int noise = top >> (1 + patch % 9);
            mosaic.samples.push_back(
                std::clamp(level + static_cast<int>(random() % noise) - noise / 2, 0, top));
        }
    }
    return mosaic;
}

std::vector<NrSet> SoundSets() {
    return {lapnr::BuiltInParamSet(kPavNrMode_Set0), lapnr::BuiltInParamSet(kPavNrMode_Set2), PlausibleSet(1),
            PlausibleSet(2)};
}

std::vector<NrSet> WildSets() {
    constexpr std::array kExtremes = {INT32_MIN, INT32_MAX, -1, 0, 1, 32};
    std::vector<NrSet> sets;
    NrWords words{};
    for (const int32_t extreme : {INT32_MIN, INT32_MAX, -1}) {
        words.fill(extreme);
        // The cast compiles only while NrWords is exactly as large as the set.
        sets.push_back(std::bit_cast<NrSet>(words));
    }
    std::mt19937 random(3);
    for (int i = 0; i < 4; ++i) {
        for (int32_t& word : words) {
            const int32_t arbitrary = static_cast<int32_t>(random());
            // The arithmetic shift by 0 to 31 spreads the arbitrary words over all magnitudes and
            // keeps their sign.
            word = random() % 2 == 0 ? kExtremes[random() % kExtremes.size()] : arbitrary >> random() % 32;
        }
        sets.push_back(std::bit_cast<NrSet>(words));
    }
    return sets;
}

// Works on its own copy of the mosaic, which the reduction overwrites. The pyramid must be fitted
// to the size first; it may come from an earlier call with another size.
NrResult ReduceOnCpu(NrMosaic mosaic, const NrSet& set, WorkerPool& pool, lapnr::Pyramid& pyramid) {
    pyramid.Fit(mosaic.width, mosaic.height);
    lapnr::ReduceNoise(
        {pool, set, {mosaic.samples.data(), mosaic.width, mosaic.width, mosaic.height}, pyramid});
    NrResult result{std::move(mosaic.samples)};
    for (int y = 0; y < mosaic.height; ++y) {
        // After the reduction the finest level holds the chroma at the full size of the mosaic.
        const int16_t* blue = pyramid.Coefficients(0, lapnr::kNrBlue).Row(y);
        const int16_t* red = pyramid.Coefficients(0, lapnr::kNrRed).Row(y);
        for (int x = 0; x < mosaic.width; ++x) result.chroma.insert(result.chroma.end(), {blue[x], red[x]});
    }
    return result;
}

NrResult ReduceOnCpu(const NrMosaic& mosaic, const NrSet& set) {
    WorkerPool pool(1);
    lapnr::Pyramid pyramid;
    return ReduceOnCpu(mosaic, set, pool, pyramid);
}

}  // namespace pav::test
