/*
 * Turns one request into filled frame records, one for each context that shares the work.
 * DescribeFrame derives the shape, the output and their limits from the header, FinishDevelopment
 * adds the development parameters, SplitFrame hands out the bands, and Remember stores what later
 * frames need. Each step reads fields that earlier ones wrote, and the first refusal ends the
 * chain. PavPrepareFrameFromHeader takes the same path for a single share, without the input
 * length check or the split.
 */
#include "sdk/prepare/prepare_frame.h"

#include "core/error.h"
#include "sdk/prepare/aces.h"
#include "sdk/prepare/codes.h"
#include "sdk/prepare/develop_gains.h"
#include "sdk/prepare/frame_limits.h"
#include "sdk/prepare/frame_metadata.h"
#include "sdk/prepare/geometry.h"
#include "sdk/prepare/output_check.h"

namespace pav {
namespace {

FrameHeader OpenHeaderOf(const FrameRequest& request) {
    // A separate header buffer takes precedence; otherwise the header is read from the start of
    // the input itself.
    return request.inHeaderSize != 0 ? OpenFrameHeader(request.inHeaderBuffer, request.inHeaderSize)
                                     : OpenFrameHeader(request.inData, request.inDataSize);
}

// All that the header alone decides, for the frame as a whole.
PavError DescribeFrame(const FrameRequest& request, const FrameHeader& header, uint32_t deviceKind,
                       const ConversionTables& tables, PavFrameRecord& frame) {
    // Replaces the whole record, so nothing of an earlier frame survives in it. Fields the callers
    // set themselves, such as inData, must therefore be written after this function returns.
    frame = {.layout = request.layout, .devParam = request.devParam, .resParam = request.resParam};
    ImageSize image;
    PAV_TRY(PavReadFrameMetadata(header, frame, image));
    PAV_TRY(CheckOutputConversion(deviceKind, tables, image, frame));
    // CheckOutputConversion has just set this flag; an undeveloped frame needs neither a sensor
    // description nor a source geometry.
    if (frame.block.develop) {
        PAV_TRY(CheckSensorDescription(image, frame));
        PAV_TRY(ComputeSourceGeometry(deviceKind, image, frame));
    }
    PAV_TRY(CheckFrameFitsBuffers(frame));
    PAV_TRY(ComputeOutputSize(image, frame));
    PAV_TRY(CheckOutputPitch(frame));
    // Repeats the check for developed frames because ComputeOutputSize may have given the host a
    // border to fill. For raw output this is the first time it runs.
    return CheckOutputBufferType(frame);
}

uint32_t AcesIlluminantOf(const PavFrameRecord& frame) {
    if (frame.layout.SampleSequence != kPavSequence_AcesHalfPlanar) return 0;
    const uint32_t asked = frame.devParam.acesIDT;
    // Automatic choice goes by the frame's colour temperature; any other setting is passed on as
    // asked. Layouts other than AcesHalfPlanar get 0.
    return asked == kPavAcesIDT_Auto ? AcesIlluminantFor(frame.block.colorTempValue) : asked;
}

bool IsDefaultDevelopment(const PavFrameRecord& frame) {
    const PavDevParam& dev = frame.devParam;
    const PavDevelopBlock& block = frame.block;
    const bool asShot = dev.exposureShift == 0 && dev.tint == 0 && dev.WBSetting == kPavWB_AsShot &&
                        dev.outColorSpace == kPavColorSpace_AsRecorded && dev.ISOSetting == kPavISO_AsShot;
    const bool plainShape =
        IsAnyOf(block.scaleMode, {kPavDownscaleNone, kPavDownscaleBayer2, kPavDownscaleBayer4}) &&
        !block.halfHeight && block.cropMode == kCropModeNone &&
        frame.resParam.lensSqueeze == kPavLensSqueeze_None;
    return asShot && plainShape && frame.resParam.debayerSetting == kPavDebayer_Standard &&
           block.colorSpace != kPavColorSpace_Raw;
}

PavError FinishDevelopment(const FrameHeader& header, PavFrameRecord& frame) {
    if (!frame.block.develop) return kPavError_None;
    // Must come first: the two fields below are derived from the record as this call leaves it.
    PAV_TRY(PavReadDevelopParams(header, frame));
    frame.block.acesIdtType = AcesIlluminantOf(frame);
    frame.block.defaultDevelop = IsDefaultDevelopment(frame);
    return kPavError_None;
}

// The first share's record holds the whole frame.
PavError SplitFrame(std::span<const FrameShare> shares) {
    // Every copy is made before TakeShare cuts any record down. Were the first share cut earlier,
    // the others would inherit its band instead of the whole frame. The span must hold at least
    // one share.
    for (const FrameShare& share : shares.subspan(1)) *share.record = *shares.front().record;
    // A lone share keeps the full picture, and for an undeveloped frame every share keeps the same
    // full record.
    if (shares.size() == 1 || !shares.front().record->block.develop) return kPavError_None;
    for (size_t i = 0; i < shares.size(); ++i) PAV_TRY(TakeShare(i, shares.size(), *shares[i].record));
    return kPavError_None;
}

std::optional<Gains> GainsToReport(const PavFrameRecord& frame) {
    const PavDevParam& dev = frame.devParam;
    if (dev.WBSetting == kPavWB_Gains) return std::to_array(dev.wbGains);
    // Measured gains count only if both coordinates of the point were given. In other modes the
    // result is empty, which also clears what Remember stored for an earlier frame.
    const bool measured =
        dev.WBSetting == kPavWB_Measured && dev.wbPointX != kNoPoint && dev.wbPointY != kNoPoint;
    return measured ? std::optional(frame.block.wbGain) : std::nullopt;
}

// Comes last, so that a refused frame leaves no trace in its contexts.
void Remember(const FrameShare& share) {
    const PavDevelopBlock& block = share.record->block;
    if (!block.develop) return;
    ShotMemory& memory = *share.memory;
    // Latches once: if the first fixed temperature is 5600, a later frame with 3200 leaves 5600 in
    // place. The record then receives the latched value, not its own.
    if (block.colorTempFixed && !memory.latchedColorTemp) memory.latchedColorTemp = block.colorTempValue;
    memory.measuredGains = GainsToReport(*share.record);
    share.record->latchedColorTemp = memory.latchedColorTemp;
}

}  // namespace

PavError PavPrepareFrame(const FrameRequest& request, uint32_t deviceKind, const ConversionTables& tables,
                         std::span<const FrameShare> shares) {
    // The header is parsed on the host, so input in GPU memory must bring a copy of it in host
    // memory.
    if (request.inHeaderSize == 0 && request.resParam.inBufferType != kPavBufferType_CPU) {
        return Refuse("inHeaderBuffer is necessary when the input is not in host memory.");
    }
    const FrameHeader header = OpenHeaderOf(request);
    PavFrameRecord& frame = *shares.front().record;
    PAV_TRY(DescribeFrame(request, header, deviceKind, tables, frame));
    frame.inData = request.inData;
    frame.inDataSize = request.inDataSize;
    // With a separate header, inData begins with the pixels, so the offset recorded in the file
    // does not apply. This has to precede the length check.
    if (request.inHeaderSize != 0) frame.dataOffset = 0;
    PAV_TRY(CheckInputHoldsFrame(frame, request.inHeaderSize));
    PAV_TRY(FinishDevelopment(header, frame));
    PAV_TRY(SplitFrame(shares));
    for (const FrameShare& share : shares) Remember(share);
    return kPavError_None;
}

PavError PavPrepareFrameFromHeader(const FrameRequest& request, uint32_t deviceKind,
                                   const ConversionTables& tables, const FrameShare& share) {
    const FrameHeader header = OpenHeaderOf(request);
    PAV_TRY(DescribeFrame(request, header, deviceKind, tables, *share.record));
    share.record->dataOffset = 0;
    PAV_TRY(FinishDevelopment(header, *share.record));
    Remember(share);
    return kPavError_None;
}

}  // namespace pav
