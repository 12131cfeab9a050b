/*
 * Decides which stages of a frame's output fall to the host, and whether the caller's buffer and
 * row pitch can take the result. CheckOutputConversion goes first: it records what the request
 * wants, has SetOutputShape fix the scale, crop and resize fields, and derives hostOutput from
 * them before it selects tables. The decisions build on one another through the development block,
 * so their order matters. CheckOutputBufferType and CheckOutputPitch only read the record and can
 * run again once it changes.
 */
#include "sdk/prepare/output_check.h"

#include "core/error.h"
#include "sdk/prepare/codes.h"
#include "sdk/prepare/conversion_tables.h"
#include "sdk/prepare/crop.h"
#include "sdk/prepare/scale_codes.h"

namespace pav {
namespace {

constexpr ImageSize kWideStrip = {4096, 1080};

bool NeedsHostResize(uint32_t deviceKind, const PavFrameRecord& frame) {
    const PavDevelopBlock& block = frame.block;
    if (frame.resParam.lensSqueeze != kPavLensSqueeze_None) return true;
    if (block.halfHeight && IsIntegratedDevice(deviceKind)) return true;
    // A fixed size needs the resizer only when the crop exceeds it on some side. For a 1920x1080
    // mode, a 2048x1080 crop is resized because 2048 > 1920, while a 1280x720 crop keeps its size.
    if (const auto size = FixedOutputSize(block.scaleMode)) {
        // No developer gives a half-height picture its rows back at a fixed size.
        return block.halfHeight || block.cropRect.width > size->width || block.cropRect.height > size->height;
    }
    if (block.scaleMode == kPavDownscaleHalf) return !block.halfHeight;
    return IsAnyOf(block.scaleMode, {kPavDownscaleQuarter, kPavDownscaleEighth});
}

bool NeedsHostOutput(uint32_t deviceKind, const PavFrameRecord& frame) {
    const PavDevelopBlock& block = frame.block;
    if (block.hostResize || FixedOutputSize(block.scaleMode) || block.cropMode != kCropModeNone) return true;
    if (frame.layout.SampleSequence == kPavSequence_RGB12Packed) {
        return IsAnyOf(deviceKind, {kPavDevice_OpenCL, kPavDevice_Metal});
    }
    return frame.layout.SampleSequence == kPavSequence_AcesHalfPlanar;
}

}  // namespace

PavError CheckOutputBufferType(const PavFrameRecord& frame) {
    // Raw samples count as written by the host even though hostOutput is never set for them in
    // CheckOutputConversion.
    const bool writtenByHost = frame.block.hostOutput || !WantsDevelopment(frame.resParam);
    if (frame.resParam.outBufferType == kPavBufferType_CPU || !writtenByHost) return kPavError_None;
    return Refuse("PavResParam::outBufferType(%x) is invalid for this parameter.",
                  frame.resParam.outBufferType);
}

PavError CheckOutputPitch(const PavFrameRecord& frame) {
    // The three planes of a row lie back to back, with no room for a pitch between rows.
    const bool planar = frame.layout.SampleSequence == kPavSequence_AcesHalfPlanar;
    if (!frame.block.develop || !planar || OutputStride(frame) == OutputRowBytes(frame))
        return kPavError_None;
    return Refuse(
        "rowPitch(%u byte) cannot be specified for kPavSequence_AcesHalfPlanar, whose rows are %u bytes.",
        frame.layout.rowPitch, static_cast<uint32_t>(OutputRowBytes(frame)));
}

void SetOutputShape(uint32_t deviceKind, ImageSize image, PavFrameRecord& frame) {
    PavDevelopBlock& block = frame.block;
    block.is4096x1080 = image == kWideStrip;
    // An image of 2160 rows in a frame of 1080 is half-height. The 4096x1080 strip is ruled out
    // first, whatever its frame height.
    block.halfHeight = !block.is4096x1080 && image.height > frame.frameHeight;
    SetScaleAndCropMode(frame.resParam, image, block);
    // Reads halfHeight, scaleMode and cropMode, so it must follow the lines that set them.
    block.hostResize = NeedsHostResize(deviceKind, frame);
}

PavError CheckOutputConversion(uint32_t deviceKind, const ConversionTables& tables, ImageSize image,
                               PavFrameRecord& frame) {
    PavDevelopBlock& block = frame.block;
    block.decompressedInput = frame.resParam.inDataType == kPavDataType_PAVCompressed;
    block.develop = WantsDevelopment(frame.resParam);
    // An undeveloped frame leaves here without shape, tables or a buffer check; DescribeFrame
    // makes that check at its end.
    if (!block.develop) return kPavError_None;

    SetOutputShape(deviceKind, image, frame);
    block.hostOutput = NeedsHostOutput(deviceKind, frame);
    PAV_TRY(CheckOutputBufferType(frame));
    return SelectConversionTables(tables, frame);
}

}  // namespace pav
