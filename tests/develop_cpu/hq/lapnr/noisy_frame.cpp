/*
 * Renders a scene with repeatable noise into a high-quality request, and develops it with a chosen
 * noise reduction mode. DevelopWithMode joins the steps: it prepares the record, sizes the picture
 * from the record's block and lets DevelopInto fill it.
 */
#include "develop_cpu/hq/lapnr/noisy_frame.h"

#include <random>
#include <stdexcept>

#include "support/prepare_request.h"

namespace pav::test {

HostRequest NoisyRequest(const FrameDescription& frame, const Scene& scene) {
    // Seeded by the width, so equal frames get equal noise and their pictures can be compared byte
    // for byte.
    std::minstd_rand random(frame.imageWidth);
    const auto noisy = [&](double x, double y) {
        Rgb light = scene(x, y);
        // Whole steps from -500 to 500 give an even spread of up to 0.03 either way.
        for (double& channel : light) channel += (static_cast<double>(random() % 1001) - 500) * 6e-5;
        return light;
    };
    HostRequest request = MakeRequest(frame, RenderMosaic(frame, noisy));
    request.resParam.debayerSetting = kPavDebayer_HighQuality;
    return request;
}

PavFrameRecord RecordWithMode(const HostRequest& request, uint32_t nrMode, uint32_t deviceKind) {
    PavFrameRecord record;
    if (PrepareRequest(request, deviceKind, {&record, 1}) != kPavError_None) {
        throw std::runtime_error("The request was refused.");
    }
    record.devParam.nrMode = nrMode;
    return record;
}

PavError DevelopInto(CpuDeveloper& developer, const PavFrameRecord& frame, Samples& picture) {
    // Shared by all calls, as the developer takes two buffers that this path has no use for.
    static LazyBuffer unused(1);
    return developer.DevelopToOutput(
        frame, InputOf(frame), unused, unused,
        {reinterpret_cast<uint8_t*>(picture.data()), picture.size() * sizeof(uint16_t)});
}

Samples DevelopWithMode(CpuDeveloper& developer, const HostRequest& request, uint32_t nrMode) {
    const PavFrameRecord record = RecordWithMode(request, nrMode);
    Samples picture(DevelopedSamples(record.block));
    if (DevelopInto(developer, record, picture) != kPavError_None) {
        throw std::runtime_error("The developer failed.");
    }
    return picture;
}

}  // namespace pav::test
