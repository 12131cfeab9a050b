#include <gtest/gtest.h>

#include "scenes/scene_cases.h"

namespace pav::test {
namespace {

// One reference develops every case in turn, so whatever a frame leaves behind meets the next.
void ExpectAllScenesHold(uint32_t debayerSetting) {
    const InitializedSdk sdk;
    const HostProcess process;
    for (const SceneCase& scene : SceneCases(debayerSetting)) {
        ExpectSceneHolds(scene, [&](const HostRequest& request) { return process.GetImage(request); });
    }
}

TEST(CpuScenes, StandardChain) {
    ExpectAllScenesHold(kPavDebayer_Standard);
}

TEST(CpuScenes, HighQualityChain) {
    ExpectAllScenesHold(kPavDebayer_HighQuality);
}

}  // namespace
}  // namespace pav::test
