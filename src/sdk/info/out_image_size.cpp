#include "core/error.h"
#include "sdk/frame_queries.h"
#include "sdk/prepare/codes.h"
#include "sdk/prepare/crop.h"
#include "sdk/prepare/frame_header.h"
#include "sdk/prepare/frame_limits.h"
#include "sdk/prepare/frame_metadata.h"
#include "sdk/prepare/geometry.h"
#include "sdk/prepare/output_check.h"
#include "sdk/prepare/scale_codes.h"
#include "sdk/validation.h"

namespace pav {
namespace {

PavError RefuseMissingHeader() {
    return Refuse("inHeaderBuffer is necessary to get out image size.");
}

ImageSize StoredSize(const FrameHeader& header) {
    if (header.movie) {
        const auto codec = header.movie->GetOMP1();
        return codec ? ImageSize{codec->codedWidth, codec->codedHeight} : ImageSize{};
    }
    const auto capture = header.singleFrame ? header.singleFrame->GetCaptureMetadata() : nullptr;
    return capture ? ImageSize{capture->frameWidth, capture->frameHeight} : ImageSize{};
}

PavError RawOutputSize(const PavResParam& resParam, const FrameHeader& header, ImageSize& size) {
    const ImageSize stored = StoredSize(header);
    if (stored.Empty()) return RefuseMissingHeader();
    size = {stored.width / DecodeFactor(resParam), stored.height / DecodeFactor(resParam)};
    return kPavError_None;
}

// Without the picture's place in the frame the crop is taken on trust, and only the scale is applied. Area
// mode has no crop but the picture.
PavError OutputSizeOfCrop(const PavResParam& resParam, ImageSize& size) {
    PavDevelopBlock block;
    SetScaleAndCropMode(resParam, {}, block);
    size = GetReadoutOutputSize(resParam, block);
    if (!size.Empty()) return kPavError_None;
    return IsAreaMode(resParam.downscale) ? RefuseMissingHeader() : RefuseTinyCrop();
}

// Validation's refusals of the result record that hold on every device and process type.
PavError ValidateRequest(const PavResParam& resParam) {
    if (WantsDevelopment(resParam)) {
        PAV_TRY(ValidateDevelopment(resParam));
        if (!IsAnyOf(resParam.outDataType, {kPavDataType_RGBDebayered, kPavDataType_RGBLUTApplied})) {
            return Refuse("PavResParam::outDataType(%x) is unknown.", resParam.outDataType);
        }
    }
    return ValidateTypes(resParam, std::nullopt);
}

// The geometry that frame preparation gives the request, with its refusals.
PavError DevelopedOutputSize(const PavResParam& resParam, const FrameHeader& header, ImageSize& size) {
    PavFrameRecord frame = {.resParam = resParam};
    ImageSize image;
    if (!ReadFrameShape(header, frame, image)) return OutputSizeOfCrop(resParam, size);
    frame.block.develop = true;
    SetOutputShape(kPavDevice_CPU, image, frame);
    PAV_TRY(CheckImageInFrame(image, frame));
    PAV_TRY(ComputeSourceGeometry(kPavDevice_CPU, image, frame));
    PAV_TRY(CheckFrameFitsBuffers(frame));
    PAV_TRY(ComputeOutputSize(image, frame));
    size = {frame.outWidth, frame.outHeight};
    return kPavError_None;
}

}  // namespace

PavError PavGetOutImageSizeCore(const PavResParam* resParam, uint32_t* width, uint32_t* height,
                                const void* header, uint32_t headerSize) {
    PAV_TRY(RequireArguments({{resParam, "resParam"}, {width, "width"}, {height, "height"}}));
    PAV_TRY(ValidateRequest(*resParam));
    const FrameHeader opened = OpenFrameHeader(header, headerSize);
    ImageSize size;
    PAV_TRY(WantsDevelopment(*resParam) ? DevelopedOutputSize(*resParam, opened, size)
                                        : RawOutputSize(*resParam, opened, size));
    *width = size.width;
    *height = size.height;
    return kPavError_None;
}

}  // namespace pav
