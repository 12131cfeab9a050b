/*
 * Builds the benchmark's inputs and runs them through the library. RequestFor applies a Recipe to
 * a shared noisy chart, OutputSize sizes the buffer for that request, and a Workload keeps both,
 * so that repeated calls neither render nor allocate them again. Failing results go through Check,
 * which throws; a queue that is not ready is the one exception.
 */
#include "workload.h"

#include <random>
#include <stdexcept>
#include <string>

#include "core/worker_pool.h"
#include "develop_cpu/hq/raw_developer.h"
#include "sample/chart.h"
#include "sample/sample_frame.h"
#include "support/prepare_request.h"

namespace pav::bench {
namespace {

Shot Shoot(int scale) {
    Shot shot = {sample::DescribeSample(scale * sample::kChartWidth, scale * sample::kChartHeight)};
    shot.mosaic = sample::RenderChart(shot.frame);

    // Flat areas would flatter the tables' caches, the branch predictor and the codec.
    std::minstd_rand random;
    // The two draws of 0 to 8, less 8, centre the noise on zero. The cap keeps samples within 12
    // bits: 4094 with draws of 8 and 6 would be 4100 and becomes 4095. The generator has its
    // default seed, so each run meets the same noise.
    for (uint16_t& sample : shot.mosaic)
        sample = std::min<int>(sample + random() % 9 + random() % 9 - 8, 4095);
    return shot;
}

test::HostRequest RequestFor(const Recipe& recipe) {
    const Shot& shot = NoisyChart(recipe.eightK);
    // A copy, since the shot is shared by all workloads of its size and must keep its own lens
    // settings.
    test::FrameDescription frame = shot.frame;
    frame.lens.peripheral.on = frame.lens.chromatic.on = frame.lens.distortion.on = recipe.lensCorrections;
    frame.lens.peripheral.shadingExponent = 11;  // the table then reaches the corners

    test::HostRequest request = test::MakeRequest(
        frame, shot.mosaic, recipe.compressed ? kPavDataType_PAVCompressed : kPavDataType_PAVDecompressed);
    request.layout = recipe.layout;
    request.devParam.detailLevel = recipe.detailLevel;
    request.devParam.outGamma = kPavGamma_BT709;
    request.devParam.outColorSpace = recipe.colorSpace;
    request.resParam.debayerSetting = recipe.chain;
    request.resParam.downscale = recipe.downscale;
    return request;
}

size_t OutputSize(const test::HostRequest& request) {
    uint32_t width = 0;
    uint32_t height = 0;
    Check(
        PavGetOutImageSize(&request.resParam, &width, &height, request.header.data(), request.header.size()));
    return GetOutputBufferSize(request.layout.bitsPerSample, request.layout.samplesPerPixel, width) * height;
}

struct Discard final : RgbRowSink {
    void WriteRow(int /*y*/, const ConstRgbRow& /*row*/) const override {}
};

}  // namespace

void Check(PavError result) {
    if (result == kPavError_None) return;
    throw std::runtime_error("a call gave " + std::to_string(result) + ": " + test::LastErrorText());
}

// Separate statics, so the large chart takes no time or memory until a case asks for it.
const Shot& NoisyChart(bool eightK) {
    if (eightK) {
        static const Shot kLarge = Shoot(2);
        return kLarge;
    }
    static const Shot kNormal = Shoot(1);
    return kNormal;
}

// The buffer's size is computed from request_, which must therefore be declared before output_.
// Filling with 1 writes to the whole buffer, so its pages are resident before anything is
// measured.
Workload::Workload(const Recipe& recipe) : request_(RequestFor(recipe)), output_(OutputSize(request_), 1) {}

void Workload::GetImage(const test::HostProcess& process) {
    uint32_t written = 0;
    Check(process.GetImage(request_, output_.data(), output_.size(), written));
}

// Each call adds a frame, even when it gets none back. After two false results, eight pictures
// have taken ten frames, and two are left in the queue.
bool Workload::StepQueue(const test::HostProcess& process) {
    Check(process.Enqueue(request_, 0));
    uint32_t written = 0;
    const PavError result = PavDequeueImage(process.Ref(), output_.data(), output_.size(), &written, nullptr);
    if (result == kPavError_FrameNotReady) return false;
    Check(result);
    return true;
}

std::vector<StripPlan> Workload::HqStripPlans() const {
    PavFrameRecord frame;
    Check(test::PrepareRequest(request_, kPavDevice_CPU, std::span(&frame, 1)));
    const RawMosaic mosaic(test::InputOf(frame), frame.frameWidth, frame.frameHeight, RawMosaic::kPlainBits);
    WorkerPool pool;
    PavHQ_RawDeveloper developer(pool);
    // The rows are discarded because only the plans matter, and these are known once the frame has
    // been developed.
    Check(developer.PrepareHQChainInput(frame, mosaic, Discard()));
    return developer.StripPlans();
}

}  // namespace pav::bench
