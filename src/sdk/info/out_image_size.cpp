#include "core/error.h"
#include "sdk/frame_queries.h"
#include "sdk/prepare/codes.h"
#include "sdk/prepare/crop.h"
#include "sdk/prepare/frame_header.h"
#include "sdk/prepare/scale_codes.h"

namespace pav {
namespace {

// Each is empty when the header does not give it.
struct FrameSizes {
    ImageSize stored;
    ImageSize image;
};

FrameSizes ReadFrameSizes(const FrameHeader& header) {
    FrameSizes sizes;
    if (header.movie) {
        if (const auto codec = header.movie->GetOMP1())
            sizes.stored = {codec->codedWidth, codec->codedHeight};
        sizes.image = MovieImageSize(*header.movie).value_or(ImageSize{});
    } else if (const auto capture = header.singleFrame ? header.singleFrame->GetCaptureMetadata() : nullptr) {
        sizes = {{capture->frameWidth, capture->frameHeight}, {capture->imageWidth, capture->imageHeight}};
    }
    return sizes;
}

PavError RefuseMissingHeader() {
    return Refuse("inHeaderBuffer is necessary to get out image size.");
}

PavError RawOutputSize(const PavResParam& resParam, ImageSize stored, ImageSize& size) {
    if (stored.Empty()) return RefuseMissingHeader();
    size = {stored.width / DecodeFactor(resParam), stored.height / DecodeFactor(resParam)};
    return kPavError_None;
}

// Without a header the crop is taken on trust.
PavError DevelopedOutputSize(const PavResParam& resParam, ImageSize image, ImageSize& size) {
    if (!IsAnyOf(resParam.outDataType, {kPavDataType_RGBDebayered, kPavDataType_RGBLUTApplied})) {
        return Refuse("PavResParam::outDataType(%x) is unknown.", resParam.outDataType);
    }
    if (!image.Empty() && !TakesWholeImage(resParam)) {
        PAV_TRY(
            CheckCropRange(SqueezeCrop(resParam.crop, resParam.lensSqueeze), resParam.lensSqueeze, image));
    }
    PavDevelopBlock block;
    SetScaleAndCropMode(resParam, image, block);
    size = GetReadoutOutputSize(resParam, block);
    const bool unknown = image.Empty() && size.Empty() && IsAreaMode(resParam.downscale);
    return unknown ? RefuseMissingHeader() : kPavError_None;
}

}  // namespace

PavError PavGetOutImageSizeCore(const PavResParam* resParam, uint32_t* width, uint32_t* height,
                                const void* header, uint32_t headerSize) {
    if (resParam == nullptr || width == nullptr || height == nullptr) return kPavError_NullPointer;
    const FrameSizes sizes = ReadFrameSizes(OpenFrameHeader(header, headerSize));
    ImageSize size;
    PAV_TRY(WantsDevelopment(*resParam) ? DevelopedOutputSize(*resParam, sizes.image, size)
                                        : RawOutputSize(*resParam, sizes.stored, size));
    *width = size.width;
    *height = size.height;
    return kPavError_None;
}

}  // namespace pav
