#include "develop_cpu/cpu_developer.h"

#include <optional>

#include "core/error.h"
#include "core/raw_packing.h"
#include "develop_cpu/host/developed_image.h"
#include "develop_cpu/host/host_finishing.h"
#include "develop_cpu/host/output_conversion.h"
#include "develop_cpu/hq/raw_developer.h"
#include "develop_cpu/std/std_chain.h"

namespace pav {
namespace {

constexpr uint32_t kPlainBits = 16;

bool IsStandardSetting(uint32_t setting) {
    return setting == kPavDebayer_Standard || setting == kDebayerStdHalvedExpanded ||
           setting == kDebayerStdHalved || setting == kDebayerStdTwoGreens;
}

PavError OpenMosaic(const PavFrameRecord& frame, std::span<const uint8_t> input,
                    std::optional<RawMosaic>& mosaic) {
    const bool packed = frame.resParam.inDataType == kPavDataType_TEV;
    const uint32_t bits = packed ? frame.block.bitsPerSample : kPlainBits;
    if (packed && bits != 10 && bits != 12) return kPavError_NotSupported;
    const uint32_t width = frame.frameWidth / DecodeFactor(frame.resParam);
    const uint32_t height = frame.frameHeight / DecodeFactor(frame.resParam);
    const uint64_t samples = uint64_t{width} * height;
    const uint64_t bytes = packed ? PackedRawBytes(samples, bits) : samples * sizeof(uint16_t);
    if (input.size() < bytes) return kPavError_InvalidParameter;
    mosaic.emplace(input, width, height, bits);
    return kPavError_None;
}

// The debayered output of a half-height frame has twice the rows of `srcRect`, and may come back so.
PavError OpenDebayered(const PavDevelopBlock& block, std::span<const uint8_t> input,
                       std::optional<RawMosaic>& picture) {
    const uint32_t width = block.srcRect.width * 3;
    const uint64_t bytes = uint64_t{width} * block.srcRect.height * sizeof(uint16_t);
    if (input.size() < bytes) return kPavError_InvalidParameter;
    const bool expanded = block.halfHeight && input.size() / 2 >= bytes;
    picture.emplace(input, width, block.srcRect.height * (expanded ? 2 : 1), kPlainBits);
    return kPavError_None;
}

PavError OpenInput(const PavFrameRecord& frame, std::span<const uint8_t> input,
                   std::optional<RawMosaic>& opened) {
    switch (frame.resParam.inDataType) {
    case kPavDataType_TEV:
    case kPavDataType_PAVCompressed:
    case kPavDataType_PAVDecompressed: return OpenMosaic(frame, input, opened);
    case kPavDataType_RGBDebayered: return OpenDebayered(frame.block, input, opened);
    default: return kPavError_InvalidParameter;
    }
}

}  // namespace

struct CpuDeveloper::CpuChainHolder {
    explicit CpuChainHolder(uint32_t workerCount) : pool(workerCount), standard(pool), highQuality(pool) {}

    PavError SelectCpuChain(const PavFrameRecord& frame, const RawMosaic& input, const RgbRowSink& sink) {
        const bool debayered = frame.resParam.inDataType == kPavDataType_RGBDebayered;
        if (debayered || IsStandardSetting(frame.resParam.debayerSetting)) {
            return RunStandardChain(standard, frame, input, sink);
        }
        return highQuality.Develop(frame, input, sink);
    }

    WorkerPool pool;
    StdChainContext standard;
    PavHQ_RawDeveloper highQuality;
};

CpuDeveloper::CpuDeveloper(uint32_t workerCount) : holder_(std::make_unique<CpuChainHolder>(workerCount)) {}

CpuDeveloper::~CpuDeveloper() = default;

PavError CpuDeveloper::DevelopOnCpu(const PavFrameRecord& frame, std::span<const uint8_t> input,
                                    const RgbRowSink& sink) {
    std::optional<RawMosaic> opened;
    PAV_TRY(OpenInput(frame, input, opened));
    return holder_->SelectCpuChain(frame, *opened, sink);
}

PavError CpuDeveloper::DevelopToOutput(const PavFrameRecord& frame, std::span<const uint8_t> input,
                                       LazyBuffer& developed, LazyBuffer& resized,
                                       std::span<uint8_t> output) {
    PAV_TRY(CheckOutput(frame, output));
    if (frame.block.hostResize) {
        const std::span<uint16_t> image = developed.Use<uint16_t>(DevelopedSamples(frame.block));
        PAV_TRY(DevelopOnCpu(frame, input, DevelopedImageSink(image, frame.block.validRect.width)));
        return FinishOnHost(frame, image, resized, output);
    }
    const OutputRowSink sink(frame, output);
    PAV_TRY(DevelopOnCpu(frame, input, sink));
    sink.WriteBorderRows();
    return kPavError_None;
}

}  // namespace pav
