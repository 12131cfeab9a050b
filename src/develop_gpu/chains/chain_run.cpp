/*
 * Carries one frame through a GPU chain by launching kernels on two pairs of buffers. Prepare has
 * to come first, because it sizes the buffers that the later launches read and write. A filtering
 * step takes the current image, flips the pair and writes the other one, so the result is current
 * again for the next step. The last steps collect curves, LUT and lens record, with null for what
 * a frame lacks.
 */
#include "develop_gpu/chains/chain_run.h"

#include "core/error.h"
#include "develop_cpu/common/curves_and_lut.h"

namespace pav {

ChainRun::ChainRun(const ChainRequest& request, GpuProgram program)
    : request_(request),
      frame_(request.frame),
      block_(request.frame.block),
      planes_(request.buffers.frameBufferA),
      images_(request.buffers.frameBufferB),
      program_(program) {}

PavError ChainRun::Prepare(kernel::Extent largest) {
    // An image has room for four 16-bit samples per pixel: 4096 by 2160 pixels need 17,694,720
    // bytes for a plane and 70,778,880 for an image.
    const size_t planeBytes = sizeof(uint16_t) * largest.width * largest.height;
    PAV_TRY(request_.buffers.EnsureFrameBuffers(request_.device, planeBytes, 4 * planeBytes));
    if (block_.metadataMode != kMetadataFull) return kPavError_None;
    return request_.buffers.dLensInfo.Assign(request_.device, std::as_bytes(std::span(&block_.lensInfo, 1)));
}

PavError ChainRun::Undistort(const kernel::DistortionParams& params) {
    const DeviceMemory in = images_.Current();
    images_.Flip();
    // Names its program outright instead of using `program_`, so the same kernel runs whichever
    // program the chain was built with.
    return request_.device.Launch(GpuProgram::kHighQuality, "processHQ_Dist", Everywhere(params.size), in,
                                  images_.Current(), Lens(), params);
}

KernelSources ChainRun::RecipeSources() const {
    const GpuTables& tables = request_.tables;
    if (IsDebayeredOutput(frame_))
        return {.image = images_.Current(), .toneCurve = tables.Curve(block_.toneCurve)};
    const CurvesAndLut stages(block_, frame_.devParam.outGamma);
    return {.image = images_.Current(),
            .toneCurve = tables.Curve(stages.ToneCurve()),
            .outputCurve = tables.Curve(stages.OutputCurve()),
            .lut3d = stages.UsesLut() ? tables.Lut(block_.lut3d) : DeviceMemory{}};
}

int ChainRun::CurveLimit() const {
    return IsDebayeredOutput(frame_) ? UINT16_MAX
                                     : CurvesAndLut(block_, frame_.devParam.outGamma).CurveLimit();
}

DeviceMemory ChainRun::Lens() const {
    // The same test as in Prepare, so the buffer is handed out only for a frame whose lens record
    // was uploaded.
    return block_.metadataMode == kMetadataFull ? request_.buffers.dLensInfo.Memory() : DeviceMemory{};
}

// CUDA has one kernel for every depth; OpenCL has one for each, and one for an image.
std::string ChainRun::PackingKernel(std::string_view family, int bits) const {
    std::string name(family);
    if (request_.device.Kind() == kPavDevice_CUDA) return name;
    // For the family "processHQ_Pack", 10 bits give "processHQ_Pack10", while an image gives
    // "processHQ_Pack16_I" whatever `bits` says.
    return name + (request_.target.isImage ? "16_I" : std::to_string(bits));
}

bool HasKnownDataTypes(const PavResParam& resParam, bool takesRgb) {
    const uint32_t in = resParam.inDataType;
    const uint32_t out = resParam.outDataType;
    const bool raw =
        in == kPavDataType_TEV || in == kPavDataType_PAVCompressed || in == kPavDataType_PAVDecompressed;
    return (raw || (takesRgb && in == kPavDataType_RGBDebayered)) &&
           (out == kPavDataType_RGBDebayered || out == kPavDataType_RGBLUTApplied);
}

}  // namespace pav
