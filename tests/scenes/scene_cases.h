#pragma once

#include <functional>
#include <string>
#include <vector>

#include "support/scene.h"
#include "support/sdk_host.h"

namespace pav::test {

/// One way of recording a frame and asking for its picture.
struct SceneCase {
    std::string name;
    FrameDescription frame;
    PavDataType inDataType = kPavDataType_PAVDecompressed;
    PavFormatId format = kPavFormat_MovieFrame;
    PavRect crop{};
    uint32_t debayerSetting = kPavDebayer_Standard;
    uint32_t downscale = kPavDownscaleNone;
    uint32_t decodeLevel = kPavDecodeLevel_Full;
    uint32_t lensSqueeze = kPavLensSqueeze_None;
    /// Image pixels to one output pixel.
    double scaleX = 1;
    double scaleY = 1;
    /// Black columns on each side of the picture, and black rows above and below it.
    uint32_t barWidth = 0;
    uint32_t barHeight = 0;

    HostRequest Request(const Scene& scene) const;
};

/// Every recording and scale that the chain `debayerSetting` accepts.
std::vector<SceneCase> SceneCases(uint32_t debayerSetting);

/// Four flat patches, one to a quarter of the image, that run on into the margins.
Scene PatchScene(const FrameDescription& frame);

/// Smooth colour with fine texture, for comparing one road with another.
Scene TexturedScene();

using Developer = std::function<HostImage(const HostRequest&)>;

/// Flat patches come out in the scene's colour up to the outermost rows and columns, and a marker lands
/// where it was put. The bars are black.
void ExpectSceneHolds(const SceneCase& scene, const Developer& develop);

}  // namespace pav::test
