/*
 * Runs the CPU noise reduction over patchy mosaics of several sizes and demands exact equality
 * with the plain reference implementation. One helper walks the sets and sizes for the first two
 * cases, which differ in their sets and in the largest sample. The others compare runs across
 * instruction sets and check that a flat field comes back unchanged.
 */
#include <gtest/gtest.h>

#include "develop_cpu/hq/lapnr/nr_reference.h"
#include "platform/processor.h"

namespace pav::test {
namespace {

// One pyramid serves all the cases, so each finds in it what another left.
void ExpectTheReference(const std::vector<NrSet>& sets, int top) {
    WorkerPool pool(3);
    lapnr::Pyramid pyramid;
    for (size_t i = 0; i < sets.size(); ++i) {
        for (const auto& [width, height] : kNrSizes) {
            const NrMosaic mosaic = PatchyMosaic(width, height, top);
            EXPECT_TRUE(ReduceOnCpu(mosaic, sets[i], pool, pyramid) ==
                        ReferenceReduction(mosaic, sets[i], NrForm::kCpu))
                << "set " << i << " on " << width << " x " << height;
        }
    }
}

TEST(NoiseReductionPasses, FollowTheReference) {
    ExpectTheReference(SoundSets(), 16383);
}

TEST(NoiseReductionPasses, AreDefinedForEveryWordAndSample) {
    ExpectTheReference(WildSets(), 65535);
}

TEST(NoiseReductionPasses, GiveTheSameBytesOnEveryInstructionSetAndNumberOfWorkers) {
    const NrMosaic mosaic = PatchyMosaic(203, 70, 65535);
    lapnr::Pyramid pyramid;
    for (const NrSet& set : {SoundSets().back(), WildSets().back()}) {
        // Computed before the first LimitCpuLevel and without the shared pyramid, so neither can
        // influence the expected bytes.
        const NrResult expected = ReduceOnCpu(mosaic, set);
        for (const CpuLevel level : {CpuLevel::kBaseline, CpuLevel::kAvx2, CpuLevel::kAvx512}) {
            LimitCpuLevel(level);
            // The pool size changes with the level, so a result that depends on how the work is
            // split fails here too.
            WorkerPool pool(2 + 5 * static_cast<int>(level));
            EXPECT_TRUE(ReduceOnCpu(mosaic, set, pool, pyramid) == expected) << static_cast<int>(level);
        }
    }
}

// A pyramid that ran out of levels must not take the picture itself for detail, and core it.
TEST(NoiseReductionPasses, LeaveAGreyFieldOfAnySizeAlone) {
    for (const auto& [width, height] : kNrSizes) {
        const NrMosaic grey{width, height, std::vector<uint16_t>(width * height, 500)};
        // The second vector holds two zeros per sample: a field without colour must not gain any.
        const NrResult unchanged{grey.samples, std::vector<int16_t>(2 * grey.samples.size())};
        EXPECT_TRUE(ReduceOnCpu(grey, NrSet{}) == unchanged) << width << " x " << height;
    }
}

}  // namespace
}  // namespace pav::test
