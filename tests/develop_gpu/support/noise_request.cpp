/*
 * Makes requests from repeatable pseudo-random samples and develops them into buffers prefilled
 * with a known byte, so that tests can compare whole pictures and spot bytes left unwritten.
 */
#include "develop_gpu/support/noise_request.h"

#include <algorithm>
#include <random>

#include <gtest/gtest.h>

namespace pav::test {
namespace {

std::vector<uint16_t> Noise(size_t count, uint32_t bits, uint32_t seed) {
    std::minstd_rand random(seed);
    std::vector<uint16_t> samples(count);
    // The remainder keeps each sample within its bit depth: 12 bits give 0 to 4095. More than 16
    // would not fit the element type.
    std::ranges::generate(samples, [&] { return random() % (1U << bits); });
    return samples;
}

}  // namespace

HostRequest NoiseRequest(const FrameDescription& frame, PavDataType inDataType, uint32_t seed) {
    if (inDataType != kPavDataType_RGBDebayered) {
        const size_t count = size_t{frame.MosaicWidth()} * frame.StoredHeight();
        return MakeRequest(frame, Noise(count, frame.bitsPerSample, seed), inDataType);
    }
    const size_t count = size_t{frame.imageWidth} * frame.imageHeight * 3;
    return MakeRequest(frame, Noise(count, 16, seed), inDataType, kPavFormat_SingleFrame);
}

Bytes BlankOutput(const HostRequest& request) {
    const PavRect& crop = request.resParam.crop;
    // A row takes the larger of eight bytes a pixel and the pitch: 100 pixels with a pitch of 1024
    // take 1024 bytes, not 800.
    Bytes output(size_t{std::max(crop.width * 8, request.layout.rowPitch)} * crop.height, kUntouched);
    return output;
}

Bytes Picture(const HostProcess& process, const HostRequest& request) {
    Bytes output = BlankOutput(request);
    uint32_t written = 0;
    EXPECT_EQ(process.GetImage(request, output.data(), output.size(), written), kPavError_None)
        << LastErrorText();
    output.resize(written);
    return output;
}

}  // namespace pav::test
