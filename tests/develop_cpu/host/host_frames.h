#pragma once

#include <cstdint>
#include <random>
#include <vector>

#include "core/frame_record.h"
#include "core/worker_pool.h"
#include "platform/processor.h"

namespace pav::test {

/// A frame whose picture fills the output, with no guide and no resize.
inline PavFrameRecord FullFrame(int width, int height, OutputLayout layout = {16, 3, 0, kPavSequence_RGB}) {
    PavFrameRecord frame;
    frame.resParam.outBufferType = kPavBufferType_CPU;
    frame.layout = layout;
    frame.outWidth = frame.block.outWidth = frame.block.validRect.width = width;
    frame.outHeight = frame.block.outRows = frame.block.validRect.height = height;
    frame.block.imageRect = {0, width, 0, height};
    frame.block.cropMode = kCropModeNone;
    frame.block.gammaType = kPavGamma_Raw;
    frame.block.dynamicRange = 16;
    return frame;
}

/// Workers for the passes under test, made on first use.
inline WorkerPool& TestWorkers() {
    static WorkerPool workers(3);
    return workers;
}

template <class Sample = uint16_t>
std::vector<Sample> NoiseSamples(size_t count) {
    std::mt19937 random(count);
    std::vector<Sample> samples(count);
    for (Sample& sample : samples) sample = static_cast<Sample>(random());
    return samples;
}

/// Whether `make` returns the same at every instruction-set level of this machine.
template <class Make>
bool SameAtEveryLevel(const Make& make) {
    const auto makeAt = [&](CpuLevel level) {
        LimitCpuLevel(level);
        return make();
    };
    const auto baseline = makeAt(CpuLevel::kBaseline);
    const auto avx2 = makeAt(CpuLevel::kAvx2);
    return makeAt(CpuLevel::kAvx512) == baseline && avx2 == baseline;
}

}  // namespace pav::test
