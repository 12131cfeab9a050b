/*
 * Checks a request, wraps its input bytes as a mosaic and runs one of two chains over it, which
 * delivers finished rows to a sink. Debayered RGB goes to the standard chain whatever the debayer
 * setting, while a mosaic goes by that setting. When the host resizes, the rows are first gathered
 * into an image that a finishing step turns into the output; otherwise the sink writes to the
 * caller's buffer directly. The chains and the finishing step share one worker pool.
 */
#include "develop_cpu/cpu_developer.h"

#include "core/error.h"
#include "develop_cpu/common/frame_traits.h"
#include "develop_cpu/host/developed_image.h"
#include "develop_cpu/host/host_finishing.h"
#include "develop_cpu/host/output_conversion.h"
#include "develop_cpu/hq/raw_developer.h"
#include "develop_cpu/std/std_chain.h"

namespace pav {
namespace {

bool IsStandardSetting(uint32_t setting) {
    return setting == kPavDebayer_Standard || setting == kDebayerStdHalvedExpanded ||
           setting == kDebayerStdHalved || setting == kDebayerStdTwoGreens;
}

PavError CheckInput(const PavFrameRecord& frame, std::span<const uint8_t> input) {
    const uint32_t type = frame.resParam.inDataType;
    const uint32_t bits = frame.block.bitsPerSample;
    if (type == kPavDataType_TEV) {
        if (bits != 10 && bits != 12) return kPavError_NotSupported;
    } else if (type != kPavDataType_PAVCompressed && type != kPavDataType_PAVDecompressed &&
               type != kPavDataType_RGBDebayered) {
        return kPavError_InvalidParameter;
    }
    // RawMosaic does not check its reads against the span, so short input has to be turned away
    // before one is made.
    return input.size() < UncompressedInputBytes(frame) ? kPavError_InvalidParameter : kPavError_None;
}

RawMosaic AsMosaic(const PavFrameRecord& frame, std::span<const uint8_t> input) {
    const uint32_t factor = DecodeFactor(frame.resParam);
    const bool packed = frame.resParam.inDataType == kPavDataType_TEV;
    return RawMosaic(input, frame.frameWidth / factor, frame.frameHeight / factor,
                     packed ? frame.block.bitsPerSample : RawMosaic::kPlainBits);
}

// The input is the whole crop, of which the chain gets `srcRect`.
RawMosaic AsDebayered(const PavFrameRecord& frame, std::span<const uint8_t> input) {
    const PavRect& band = frame.block.srcRect;
    const uint32_t step = RgbInputRowStep(frame);
    // Bytes in one row of three 16-bit channels, times the rows between the top of the crop and
    // the band. With the band at 100, the crop at 40 and a step of 2, the mosaic starts 120 stored
    // rows into the input. The band must not start above the crop.
    const uint64_t above =
        GetOutputBufferSize(RawMosaic::kPlainBits, 3, band.width) * (band.y - frame.block.scaledRect.y);
    // Three samples make a pixel, so the width counts samples, and the height counts stored rows,
    // including those that the step passes over.
    return RawMosaic(input.subspan(above * step), band.width * 3, band.height * step, RawMosaic::kPlainBits);
}

}  // namespace

struct CpuDeveloper::CpuChainHolder {
    explicit CpuChainHolder(uint32_t workerCount) : pool(workerCount), standard(pool), highQuality(pool) {}

    PavError SelectCpuChain(const PavFrameRecord& frame, std::span<const uint8_t> input,
                            const RgbRowSink& sink) {
        if (IsRgbInput(frame)) {
            return RunStandardChain(standard, frame, AsDebayered(frame, input), sink);
        }
        const RawMosaic mosaic = AsMosaic(frame, input);
        return IsStandardSetting(frame.resParam.debayerSetting)
                   ? RunStandardChain(standard, frame, mosaic, sink)
                   : highQuality.PrepareHQChainInput(frame, mosaic, sink);
    }

    // Must stay ahead of the chains: members are built in this order, and both chains take the
    // pool in their constructors.
    WorkerPool pool;
    StdChainContext standard;
    PavHQ_RawDeveloper highQuality;
};

CpuDeveloper::CpuDeveloper(uint32_t workerCount) : holder_(std::make_unique<CpuChainHolder>(workerCount)) {}

// Defined here because the unique_ptr can delete the holder only where its type is complete.
CpuDeveloper::~CpuDeveloper() = default;

PavError CpuDeveloper::DevelopOnCpu(const PavFrameRecord& frame, std::span<const uint8_t> input,
                                    const RgbRowSink& sink) {
    PAV_TRY(CheckInput(frame, input));
    if (!IsDebayeredOutput(frame) && frame.resParam.outDataType != kPavDataType_RGBLUTApplied) {
        return kPavError_InvalidParameter;
    }
    return holder_->SelectCpuChain(frame, input, sink);
}

PavError CpuDeveloper::DevelopToOutput(const PavFrameRecord& frame, std::span<const uint8_t> input,
                                       LazyBuffer& developed, LazyBuffer& resized,
                                       std::span<uint8_t> output) {
    PAV_TRY(CheckOutput(frame, output));
    if (frame.block.hostResize) {
        const std::span<uint16_t> image = developed.Use<uint16_t>(DevelopedSamples(frame.block));
        PAV_TRY(DevelopOnCpu(frame, input, DevelopedImageSink(image, frame.block.validRect.width)));
        return FinishOnHost(frame, image, resized, output, holder_->pool);
    }
    OutputRowSink sink(frame, output);
    sink.TakeCurves();  // its packers look the samples up as they read them
    PAV_TRY(DevelopOnCpu(frame, input, sink));
    // Reached only when the chain has succeeded.
    sink.WriteBorderRows();
    return kPavError_None;
}

}  // namespace pav
