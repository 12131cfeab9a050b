/*
 * Checks the result record against itself and, where one is given, against the process it is to
 * run on. ValidateResParam applies the development rules first, then the buffer and data types,
 * then whether the device can use the buffers. ValidateTypes picks a rule set by input type and
 * also works without a process, skipping what depends on one. The order decides which refusal a
 * host sees when several rules are broken.
 */
#include "core/error.h"
#include "sdk/prepare/codes.h"
#include "sdk/prepare/scale_codes.h"
#include "sdk/validation.h"

namespace pav {
namespace {

bool AsksForBayerScale(const PavResParam& resParam) {
    return IsAnyOf(ScaleCodeOf(resParam.downscale), {kPavDownscaleBayer2, kPavDownscaleBayer4});
}

bool AsksForPicture(const PavResParam& resParam) {
    return IsAnyOf(resParam.outDataType, {kPavDataType_RGBDebayered, kPavDataType_RGBLUTApplied});
}

// Shared so that each input type, though it accepts different levels, refuses with the same
// message.
PavError RefuseDecodeLevel(const PavResParam& resParam) {
    return Refuse("PavResParam::decodeLevel(%08x) is unknown.", resParam.decodeLevel);
}

// The high-quality chain takes the full Bayer picture, so neither a Bayer downscale nor a reduced
// decode may come before it.
PavError ValidateHighQualityScale(const PavResParam& resParam) {
    if (AsksForBayerScale(resParam)) {
        return Refuse(
            "When PavResParam::debayerSetting is %x, kPavDownscaleBayer2/Bayer4 cannot be specified for "
            "PavResParam::downscale.",
            resParam.debayerSetting);
    }
    if (resParam.decodeLevel != kPavDecodeLevel_Full) {
        return Refuse(
            "When PavResParam::debayerSetting is %x, PavResParam::decodeLevel must be kPavDecodeLevel_Full.",
            resParam.debayerSetting);
    }
    return kPavError_None;
}

}  // namespace

PavError ValidateDevelopment(const PavResParam& resParam) {
    if (!IsAnyOf(resParam.debayerSetting, {kPavDebayer_HighQuality, kPavDebayer_Standard})) {
        return Refuse("PavResParam::debayerSetting(%08x) is unknown.", resParam.debayerSetting);
    }
    if (!IsKnownDownscale(resParam.downscale)) {
        return Refuse("PavResParam::downscale(%08x) is unknown.", resParam.downscale);
    }
    if (resParam.debayerSetting == kPavDebayer_HighQuality) PAV_TRY(ValidateHighQualityScale(resParam));
    // Only one of the two may shrink the picture. On the standard chain, Bayer2 with a full decode
    // passes and so does no downscale with a half decode, but Bayer2 with a half decode is
    // refused. The high-quality chain has already been held to a full decode above.
    if (ScaleCodeOf(resParam.downscale) != kPavDownscaleNone &&
        resParam.decodeLevel != kPavDecodeLevel_Full) {
        return Refuse("Either PavResParam::downscale or PavResParam::decodeLevel must be non-scaling.");
    }
    PAV_TRY(ValidateFrameRendering(resParam.frameRendering));
    if (resParam.lensSqueeze > kPavLensSqueeze_200) {
        return Refuse("PavResParam::lensSqueeze(%08x) is unknown.", resParam.lensSqueeze);
    }
    return kPavError_None;
}

namespace {

// The device kind that owns buffers of a type; every kind can use host memory. 0 for an unknown type.
uint32_t OwnerOf(uint32_t bufferType, uint32_t deviceKind) {
    switch (bufferType) {
    // Returns the caller's own kind, so a comparison with that kind holds for host memory on every
    // device.
    case kPavBufferType_CPU: return deviceKind;
    case kPavBufferType_CUDA: return kPavDevice_CUDA;
    case kPavBufferType_OpenCL:
    case kPavBufferType_OpenCL_Image: return kPavDevice_OpenCL;
    case kPavBufferType_Metal:
    case kPavBufferType_Metal_Texture: return kPavDevice_Metal;
    default: return 0;
    }
}

bool RunsOnIntegratedDevice(const std::optional<RequestProcess>& process) {
    // False without a process, which is how a size query passes the device rules.
    return process && IsIntegratedDevice(process->deviceKind);
}

PavError ValidateBufferType(const char* field, uint32_t bufferType,
                            const std::optional<RequestProcess>& process) {
    // A GPU-memory process cannot take host memory on either side. The comparison is with the
    // exact type, not with a bit of it.
    if (bufferType == kPavBufferType_CPU && process && process->processType == kPavProcessType_GpuMemory) {
        return Refuse("When inProcessType is %x, kPavBufferType_CPU cannot be specified for PavResParam::%s.",
                      process->processType, field);
    }
    // Only asks whether the type is known. The CPU kind is passed as a non-zero answer for host
    // memory, leaving 0 to mean unknown; whether the device owns the buffer is checked in
    // ValidateResParam.
    if (OwnerOf(bufferType, kPavDevice_CPU) == 0) {
        return Refuse("PavResParam::%s(%08x) is unknown.", field, bufferType);
    }
    return kPavError_None;
}

PavError ValidateBufferTypes(const PavResParam& resParam, const std::optional<RequestProcess>& process) {
    // The per-field check below knows both types and would let them through, so the input side has
    // to be refused here.
    if (IsAnyOf(resParam.inBufferType, {kPavBufferType_OpenCL_Image, kPavBufferType_Metal_Texture})) {
        return Refuse(
            "kPavBufferType_OpenCL_Image, kPavBufferType_Metal_Texture are only for "
            "PavResParam::outBufferType.");
    }
    PAV_TRY(ValidateBufferType("inBufferType", resParam.inBufferType, process));
    return ValidateBufferType("outBufferType", resParam.outBufferType, process);
}

// Used for input that is already unpacked from its compressed form, where the only work left is to
// make a picture.
PavError RequirePictureOutput(const PavResParam& resParam) {
    if (AsksForPicture(resParam)) return kPavError_None;
    return Refuse(
        "When PavResParam::inDataType = %x, PavResParam::outDataType must be kPavDataType_RGBDebayered or "
        "kPavDataType_RGBLUTApplied.",
        resParam.inDataType);
}

PavError ValidatePackedInput(const PavResParam& resParam, const std::optional<RequestProcess>& process) {
    PAV_TRY(RequirePictureOutput(resParam));
    if (resParam.outDataType == kPavDataType_RGBDebayered && RunsOnIntegratedDevice(process)) {
        return Fail(kPavError_NotImplemented,
                    "When PavResParam::outDataType = %x, Intel cannot be specified for device.",
                    resParam.outDataType);
    }
    // Only a level of 0 is refused at this point; ValidateDevelopment holds the level against the
    // chain and the downscale.
    return resParam.decodeLevel == 0 ? RefuseDecodeLevel(resParam) : kPavError_None;
}

PavError ValidateCompressedInput(const PavResParam& resParam) {
    if (!IsAnyOf(resParam.decodeLevel,
                 {kPavDecodeLevel_Full, kPavDecodeLevel_Half, kPavDecodeLevel_Quarter})) {
        return RefuseDecodeLevel(resParam);
    }
    // Output without development is a plain decompression and passes. Anything else must be one of
    // the two picture types, which catches unknown output codes.
    if (WantsDevelopment(resParam) && !AsksForPicture(resParam)) {
        return Refuse(
            "When PavResParam::inDataType = %x, PavResParam::outDataType must be kPavDataType_TEV, "
            "kPavDataType_PAVDecompressed, kPavDataType_RGBDebayered, or kPavDataType_RGBLUTApplied.",
            resParam.inDataType);
    }
    // Compressed data is read from host memory. As a GPU-memory process refuses host buffers, no
    // buffer type lets it take compressed input.
    if (resParam.inBufferType != kPavBufferType_CPU) {
        return Refuse(
            "When PavResParam::inDataType = %x, PavResParam::inBufferType must be kPavBufferType_CPU",
            resParam.inDataType);
    }
    return kPavError_None;
}

PavError ValidateDecompressedInput(const PavResParam& resParam) {
    // The level must equal the one DecodeFactor gives for this same record, and is tested before
    // the output type.
    if (resParam.decodeLevel != DecodeFactor(resParam)) return RefuseDecodeLevel(resParam);
    return RequirePictureOutput(resParam);
}

PavError ValidateDebayeredInput(const PavResParam& resParam, const std::optional<RequestProcess>& process) {
    if (resParam.outDataType != kPavDataType_RGBLUTApplied) {
        return Refuse(
            "When PavResParam::inDataType = %x, PavResParam::outDataType must be kPavDataType_RGBLUTApplied.",
            resParam.inDataType);
    }
    // Debayered input has no Bayer samples left to scale, so only the other downscales can apply.
    if (AsksForBayerScale(resParam)) {
        return Refuse(
            "When PavResParam::inDataType = %x, kPavDownscaleBayer2 and kPavDownscaleBayer4 cannot be "
            "specified for PavResParam::downscale.",
            resParam.inDataType);
    }
    if (RunsOnIntegratedDevice(process)) {
        return Fail(kPavError_NotImplemented, "When inDataType = %x, CPU cannot be specified for device.",
                    resParam.inDataType);
    }
    return resParam.decodeLevel == 0 ? RefuseDecodeLevel(resParam) : kPavError_None;
}

// The process goes only to the two input types with a device rule. An unknown input type ends in
// the default refusal.
PavError ValidateDataTypes(const PavResParam& resParam, const std::optional<RequestProcess>& process) {
    switch (resParam.inDataType) {
    case kPavDataType_TEV: return ValidatePackedInput(resParam, process);
    case kPavDataType_PAVCompressed: return ValidateCompressedInput(resParam);
    case kPavDataType_PAVDecompressed: return ValidateDecompressedInput(resParam);
    case kPavDataType_RGBDebayered: return ValidateDebayeredInput(resParam, process);
    default: return Refuse("PavResParam::inDataType(%08x) is unknown.", resParam.inDataType);
    }
}

}  // namespace

PavError ValidateTypes(const PavResParam& resParam, const std::optional<RequestProcess>& process) {
    // Buffer types come first, so a record with both a bad buffer type and a bad data type is
    // refused for the buffer.
    PAV_TRY(ValidateBufferTypes(resParam, process));
    return ValidateDataTypes(resParam, process);
}

PavError ValidateFrameRendering(uint32_t frameRendering) {
    if (IsAnyOf(frameRendering, {kPavFrameRendering_SingleDevice, kPavFrameRendering_Shared}))
        return kPavError_None;
    return Refuse("PavResParam::frameRendering(%08x) is unknown.", frameRendering);
}

PavError ValidateResParam(PavResParam& resParam, uint32_t deviceKind, uint32_t processType) {
    if (WantsDevelopment(resParam)) PAV_TRY(ValidateDevelopment(resParam));
    PAV_TRY(ValidateTypes(resParam, RequestProcess{deviceKind, processType}));
    // ValidateTypes has already refused unknown buffer types, so a mismatch here means a known
    // type of another device. A CUDA buffer with an OpenCL device gives CUDA as owner and is
    // refused, while host memory passes with either.
    if (OwnerOf(resParam.inBufferType, deviceKind) != deviceKind ||
        OwnerOf(resParam.outBufferType, deviceKind) != deviceKind) {
        return Refuse("PavResParam::in/outBufferType is invalid for the device.");
    }
    // Changed last, once nothing can fail any more, so a refused record keeps its setting. The
    // development rules have therefore judged the host's own choice: debayered input asking for
    // high quality with a half decode is refused, not moved to the standard chain.
    if (resParam.inDataType == kPavDataType_RGBDebayered) resParam.debayerSetting = kPavDebayer_Standard;
    return kPavError_None;
}

}  // namespace pav
