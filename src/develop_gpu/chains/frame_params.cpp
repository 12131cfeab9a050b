/*
 * Translates a frame's record into the plain parameter structs that the kernels take. Sizes and
 * borders are divided by the decode factor, so the kernels work in the pixels of the reduced
 * mosaic. Values given per mosaic site are folded into three colours with ByColor, and gains
 * travel together with the reference that stands for 1. The functions keep no state and can be
 * called in any order.
 */
#include "develop_gpu/chains/frame_params.h"

#include <algorithm>
#include <cmath>

#include "develop_cpu/common/shading_gain.h"
#include "develop_cpu/common/signal_range.h"
#include "develop_gpu/chains/chain.h"

namespace pav {
namespace {

kernel::ShadingParams ShadingParamsOf(const PavFrameRecord& frame, bool byControlPoints) {
    const tagLensCorrectionInfo& lens = frame.block.lensInfo;
    const uint32_t factor = DecodeFactor(frame.resParam);
    const uint32_t width = frame.frameWidth / factor;
    const uint32_t height = frame.frameHeight / factor;
    // The centre is in reduced pixels: a frame 4096 wide at factor 2 has its centre at column
    // 1024. The factor goes along with it.
    kernel::ShadingParams shading = {.centreX = static_cast<float>(width) / 2,
                                     .centreY = static_cast<float>(height) / 2,
                                     .decodeFactor = static_cast<float>(factor)};
    if (lens.peripheralOn == kPeripheralByShadingTable) {
        shading.tableScale = ShadingTableScale(lens);
    } else if (lens.peripheralOn == kPeripheralByControlPoints && byControlPoints) {
        // The count comes from the frame, so it is capped at the number of points that
        // `kLensPoints` allows. Other modes leave both table scale and point count at their
        // defaults.
        shading.controlPoints = static_cast<int>(std::min<uint32_t>(lens.peripheralCount, kLensPoints));
    }
    return shading;
}

// A log-coded frame takes its exposure with the white balance.
void SetLogGains(const PavDevelopBlock& block, kernel::ColorParams& color) {
    Gains exposed{};
    for (const size_t phase : {kR, kG1, kG2, kB}) {
        // Capped before it is narrowed to 32 bits; a larger product would otherwise wrap round to
        // a small gain.
        exposed[phase] = std::min<int64_t>(ExposedGain(block, phase), UINT32_MAX);
    }
    const auto gains = ByColor(exposed);
    const auto references = ByColor(block.shotGain);
    for (size_t i = 0; i < gains.size(); ++i) {
        // A colour without a shot gain keeps the gain and reference of 1 that ColorParamsOf gave
        // it, so no reference of 0 gets through.
        if (references[i] == 0) continue;
        color.gain[i] = gains[i];
        color.reference[i] = references[i];
    }
}

}  // namespace

uint32_t ReferenceGain(const PavDevelopBlock& block) {
    // The green entry of the three colours, raised to 1 if it is 0 so that it can serve as a
    // divisor.
    return std::max(ByColor(block.shotGain)[1], 1U);
}

kernel::RawInput RawInputOf(const PavFrameRecord& frame) {
    const PavDevelopBlock& block = frame.block;
    const auto factor = static_cast<int>(DecodeFactor(frame.resParam));
    const int width = static_cast<int>(frame.frameWidth) / factor;
    const int height = static_cast<int>(frame.frameHeight) / factor;
    const int left = block.periphWidth / factor;
    const int top = block.periphHeight / factor;
    // An exclusive edge. The skipped columns are counted in full-size pixels, so they come off
    // before the division: 4096 columns less 96 at factor 2 end at 2000, and a left border of 64
    // leaves a readout 1968 wide.
    const int right = static_cast<int>(frame.frameWidth - block.skipColumns) / factor;
    const auto bits = static_cast<int>(block.bitsPerSample);
    return {.rowLength = width,
            .packedBits = frame.resParam.inDataType == kPavDataType_TEV ? bits : 16,
            .maxCode = (1 << std::min(bits, kLinearBits)) - 1,
            .cfaPattern = static_cast<int>(block.cfaPattern),
            .readout = {left, top, right - left, height - top},
            .bytes = static_cast<uint32_t>(UncompressedInputBytes(frame))};
}

kernel::SensorParams SensorParamsOf(const PavFrameRecord& frame, bool byControlPoints) {
    const PavDevelopBlock& block = frame.block;
    const bool levelled = RescalesByLevel(block);
    kernel::SensorParams sensor = {.shading = ShadingParamsOf(frame, byControlPoints),
                                   .shift = std::max(kLinearBits - static_cast<int>(block.bitsPerSample), 0),
                                   .reference = ReferenceGain(block),
                                   .rescaled = block.wbPacket2Used,
                                   .rangeScale = block.wbPacket2Used ? block.drScale : 1,
                                   .levelled = levelled,
                                   .level = {block.wbLevel[kR], block.wbLevel[kG1], block.wbLevel[kB]}};
    std::ranges::copy(ByColor(block.blackLevel), sensor.black);
    std::ranges::copy(ByColor(block.wbGain), sensor.gain);
    // Levelled frames take red and blue from the base gains, which must happen after the copy
    // above. Green keeps its ordinary gain.
    if (levelled) {
        sensor.gain[0] = block.wbGainBase[kR];
        sensor.gain[2] = block.wbGainBase[kB];
    }
    return sensor;
}

kernel::ColorParams ColorParamsOf(const PavFrameRecord& frame) {
    const PavDevelopBlock& block = frame.block;
    const bool debayered = IsDebayeredOutput(frame);
    kernel::ColorParams color = {.isRaw = IsRawTransfer(frame),
                                 .black = LinearBlack(block),
                                 .white = ClipLevel(frame),
                                 .gain = {1, 1, 1},
                                 .reference = {1, 1, 1},
                                 .exposure = debayered ? 1 : std::exp2(block.toneGain)};
    std::ranges::copy(block.colorMatrix, color.matrix);
    // Overwrites the neutral gains set above, so it has to come last. Raw and debayered frames
    // keep them.
    if (!color.isRaw && !debayered) SetLogGains(block, color);
    return color;
}

kernel::OutputFormat OutputFormatOf(const PavFrameRecord& frame, int sourceX, int sourceY) {
    const PavRect& picture = frame.block.validRect;
    // Must make the same choice as DevelopedBytes, which sizes the picture for the host by the
    // same test. Depth, samples and row length below then all come from one layout.
    const OutputLayout layout =
        FinishesOnHost(frame) ? OutputLayout{16, 3, 0, kPavSequence_RGB16} : frame.layout;
    return {.size = {static_cast<int>(picture.width), static_cast<int>(picture.height)},
            .sourceX = sourceX,
            .sourceY = sourceY,
            .bits = static_cast<int>(layout.bitsPerSample),
            .samples = static_cast<int>(layout.samplesPerPixel),
            .sequence = static_cast<int>(layout.SampleSequence),
            .rowBytes = static_cast<int>(
                GetOutputBufferSize(layout.bitsPerSample, layout.samplesPerPixel, picture.width))};
}

}  // namespace pav
