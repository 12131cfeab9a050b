/*
 * Fills a frame record from the metadata of a single-frame file. ReadSingleFrameMetadata reads the
 * camera, the sensor area and the shot for every frame, exposure, colour matrix and lens data only
 * for frames to be developed, and codec parameters only for compressed input. The steps share the
 * development block and depend on their order: model code and gamma lead to the camera variant,
 * which selects the sources of exposure and matrix. A missing required record ends the read with a
 * refusal, possibly after some fields have been written. ReadSingleFrameShape is the short way to
 * the sizes and margins alone.
 */
#include <algorithm>

#include "core/error.h"
#include "sdk/prepare/aces.h"
#include "sdk/prepare/camera_model.h"
#include "sdk/prepare/codes.h"
#include "sdk/prepare/color_matrix.h"
#include "sdk/prepare/exposure.h"
#include "sdk/prepare/frame_metadata.h"
#include "sdk/prepare/lens_record.h"

namespace pav {
namespace {

constexpr uint8_t kTenBitCode = 1;
constexpr uint8_t kTwelveBitCode = 2;
// Only this recorded colour space is translated, to kPavColorSpace_Raw; other codes go into the
// block unchanged.
constexpr uint8_t kRawGamutCode = 6;

// Raw files of these sizes hold 12-bit samples, whatever their capture record says.
bool HasTwelveBitSize(const FrameHeader& header) {
    // The match is on the exact byte count of header.bytes, so it works only when that span covers
    // the file in full.
    return IsAnyOf(header.bytes.size(),
                   {13487104, 16312000, 15450880, 13214848, 4321792, 3433984, 28318048, 22875232});
}

// The records that full metadata consists of; a file has at most one of the two balance packets.
struct Packets {
    std::shared_ptr<WhiteBalancePacket> firstLayout;
    std::shared_ptr<WhiteBalancePacket2> secondLayout;
    std::shared_ptr<LensPacket> lens;
    std::shared_ptr<ShadingRegisters> shading;

    // Either balance packet will do, but lens and shading are both required. Code that has seen
    // true here may dereference those two, and secondLayout whenever firstLayout is null.
    bool Complete() const { return (firstLayout || secondLayout) && lens && shading; }
};

void SetCaptureSize(const _PavMt1CaptureMetadata& capture, PavFrameRecord& frame, ImageSize& image) {
    image = {capture.imageWidth, capture.imageHeight};
    frame.frameWidth = capture.frameWidth;
    frame.frameHeight = capture.frameHeight;
}

void SetMargins(const _PavMt1PeripheralPixelInfo& area, PavDevelopBlock& block) {
    block.periphWidth = area.peripheralWidth;
    block.periphHeight = area.peripheralHeight;
    block.marginRight = area.marginRight;
    block.marginLeft = area.marginLeft;
    block.marginTop = area.marginTop;
    block.marginBottom = area.marginBottom;
}

PavError ReadCamera(const PavVRFFrame& file, PavFrameRecord& frame, ImageSize& image) {
    const auto capture = file.GetCaptureMetadata();
    if (!capture) return Refuse("Failed to read parameters in CaptureMetadata.");
    // Refusing other codes here is what lets the choice between 10 and 12 bits below be a simple
    // either-or.
    if (!IsAnyOf(capture->bitsPerSampleCode, {kTenBitCode, kTwelveBitCode})) {
        return Refuse("bayerBitPerSample(%d) is unknown.", capture->bitsPerSampleCode);
    }
    const auto device = file.GetDeviceInfo();
    if (!device) return Refuse("Failed to read parameters in DeviceInfo.");

    SetCaptureSize(*capture, frame, image);
    frame.block.cfaPattern = capture->CfaPattern();
    // Provisional for raw gamma: ReadShot may still raise it to 12 because of the file size.
    frame.block.bitsPerSample = capture->bitsPerSampleCode == kTenBitCode ? 10 : 12;
    frame.block.modelCode = SingleFrameModelCode(*capture, *device);
    return kPavError_None;
}

PavError ReadSensorArea(const PavVRFFrame& file, PavFrameRecord& frame) {
    const auto area = file.GetPeripheralPixelInfo();
    if (!area) return Refuse("Failed to read parameters in PeripheralPixelInfo.");
    SetMargins(*area, frame.block);

    // Only packed rows are padded.
    const uint32_t padding = area->skipColumns == _PavMt1PeripheralPixelInfo::kUnset ? 0 : area->skipColumns;
    if (IsAnyOf(frame.resParam.inDataType, {kPavDataType_PAVCompressed, kPavDataType_PAVDecompressed})) {
        // For these two types the padding comes off the width: 4112 columns with 16 to skip become
        // 4096. The minimum keeps the unsigned width from wrapping below 0. Other input keeps its
        // full width and records the columns to skip.
        frame.frameWidth -= std::min(padding, frame.frameWidth);
    } else {
        frame.block.skipColumns = padding;
    }
    return kPavError_None;
}

PavError ReadShot(const FrameHeader& header, const _PavMt1ProcessMetadata& process, PavDevelopBlock& block) {
    const auto gamma = RecordedGamma(process);
    if (!gamma) return Refuse("gammaType(%x) is unknown.", process.gammaType);
    block.gammaType = *gamma;
    block.colorSpace = process.colorSpace;
    if (process.colorSpace == kRawGamutCode) block.colorSpace = kPavColorSpace_Raw;
    // Needs the gamma set above and overrides the depth from ReadCamera, so it cannot move ahead
    // of either.
    if (block.gammaType == kPavGamma_Raw && HasTwelveBitSize(header)) block.bitsPerSample = 12;
    block.shotColorTemp = process.colorTemperature;
    block.colorTempValue = process.colorTemperature;
    // A white balance mode of 0 marks the temperature as fixed, which later allows Remember to
    // latch it for the context.
    block.colorTempFixed = process.whiteBalanceMode == 0;
    return kPavError_None;
}

uint32_t CameraVariantOf(uint32_t gammaType, const Packets& packets) {
    // Gamma decides first: a log frame is kVariantLog even with complete packets. A raw frame
    // lacking any needed packet falls back to kVariantRawCodes, and the first layout wins if both
    // balance packets are present.
    if (gammaType != kPavGamma_Raw) return kVariantLog;
    if (!packets.Complete()) return kVariantRawCodes;
    return packets.firstLayout ? kVariantFirstPacket : kVariantSecondPacket;
}

ShotExposure ShotExposureOf(const _PavMt1ProcessMetadata& process, const PavDevelopBlock& block) {
    ShotExposure shot;
    // Unset markers are filtered out so that they are never taken for real speeds or gains; such
    // fields keep the defaults of ShotExposure.
    if (process.isoSpeed != _PavMt1ProcessMetadata::kUnsetIsoSpeed) shot.iso = process.isoSpeed;
    if (process.gain != _PavMt1ProcessMetadata::kUnsetGain) {
        shot.gain = process.gain;
        // The ISO that matches a gain depends on gamma and camera model, so both must already be
        // in the block.
        shot.isoOfGain =
            SingleFrameIsoOfGain(process.gain, BaseSensitivityOf(block.gammaType, block.modelCode));
    }
    return shot;
}

PavError ReadExposure(const PavVRFFrame& file, const _PavMt1ProcessMetadata& process, PavFrameRecord& frame) {
    const ShotExposure shot = ShotExposureOf(process, frame.block);
    // Log frames leave before the highlight record is read, so its absence is an error for raw
    // frames only.
    if (frame.block.cameraVariant == kVariantLog) return SetLogExposure(shot, frame.devParam, frame.block);
    const auto highlights = file.GetHighlightPriorityInfo();
    if (!highlights) return Refuse("Failed to read parameters in HighlightPriorityInfo.");
    if (highlights->dynamicRange == _PavMt1HighlightPriorityInfo::kUnsetDynamicRange) {
        return Refuse("Failed to read cameraDRange.");
    }
    return SetRawExposure(shot, highlights->dynamicRange, frame.devParam, frame.block);
}

PavError ReadColorMatrix(const PavVRFFrame& file, const Packets& packets, PavDevelopBlock& block) {
    if (block.cameraVariant == kVariantRawCodes) {
        const auto individual = file.GetIndividualColorMatrix();
        if (!individual) return Refuse("Failed to read parameters in IndividualColorMatrix.");
        block.colorMatrix = RawCodesMatrix(MatrixFromFixedPoint(individual->entries, 32768, kMatrixOne));
    } else if (block.cameraVariant == kVariantFirstPacket) {
        // The variant guarantees the packet: kVariantFirstPacket is chosen only when firstLayout
        // is present, and kVariantSecondPacket only when the set is complete without it. That is
        // why neither pointer is tested here.
        block.colorMatrix = BuildColorAdjustMatrix(block.modelCode, *packets.firstLayout, 1);
    } else if (block.cameraVariant == kVariantSecondPacket) {
        block.colorMatrix = MatrixFromFixedPoint(packets.secondLayout->colorMatrix, 0, kMatrixOne);
    }
    // Log frames match no branch and leave colorMatrix as it was.
    return kPavError_None;
}

PavError ReadDevelopment(const PavVRFFrame& file, const _PavMt1ProcessMetadata& process,
                         PavFrameRecord& frame) {
    PavDevelopBlock& block = frame.block;
    // Checked before the packets are read: without a transform for this gamma, colour space and
    // model, the ACES layout cannot be produced. Other layouts skip the lookup.
    if (frame.layout.SampleSequence == kPavSequence_AcesHalfPlanar &&
        !FindAcesTransform(block.gammaType, block.colorSpace, block.modelCode)) {
        return Fail(
            kPavError_NotSupported,
            "Invalid conversion: Original Gamma(0x%08x)/ColorSpace(0x%08x) has no ACES input transform.",
            block.gammaType, block.colorSpace);
    }
    const Packets packets = {file.GetWhiteBlancePacket(), file.GetWhiteBalancePacket2(), file.GetLensPacket(),
                             file.GetRshdReg()};
    block.metadataMode = packets.Complete() ? kMetadataFull : kMetadataNone;
    // Both ReadExposure and ReadColorMatrix branch on this variant, so it must be set before they
    // run.
    block.cameraVariant = CameraVariantOf(block.gammaType, packets);
    PAV_TRY(ReadExposure(file, process, frame));
    PAV_TRY(ReadColorMatrix(file, packets, block));
    // Depends on the packets and not on the variant, so a log frame with a full set gets its lens
    // correction too. An incomplete set is no error: the mode stays kMetadataNone and lensInfo is
    // not filled.
    if (packets.Complete() &&
        !FillLensCorrectionInfo(*packets.lens, *packets.shading, file.GetBlock7Value1(), block.lensInfo)) {
        return Refuse("Failed to read parameters in lensPacket.");
    }
    return kPavError_None;
}

PavError ReadCodecParams(const FrameHeader& header, PavDevelopBlock& block) {
    // The boxes follow a header of fixed length. subspan must not start beyond the end, so a
    // shorter input yields an empty span instead.
    const auto boxes = header.bytes.subspan(std::min<size_t>(kSingleFrameHeaderBytes, header.bytes.size()));
    const auto movie = OskImgProcessingSet::Create(boxes.data(), boxes.size());
    // A container that cannot be opened and one without codec settings both end in the same
    // refusal.
    const auto codec = movie ? movie->GetOMP1() : nullptr;
    if (!codec) return Refuse("Failed to read parameters for decompressing process.");
    block.codecParams = CodecParamsOf(*codec);
    return kPavError_None;
}

}  // namespace

bool ReadSingleFrameShape(const PavVRFFrame& file, PavFrameRecord& frame, ImageSize& image) {
    const auto capture = file.GetCaptureMetadata();
    const auto area = file.GetPeripheralPixelInfo();
    // Both records are checked before anything is written, so a false result leaves frame and
    // image untouched. Unlike ReadSensorArea, this path does not take padding off the frame width.
    if (!capture || !area) return false;
    SetCaptureSize(*capture, frame, image);
    SetMargins(*area, frame.block);
    return true;
}

PavError ReadSingleFrameMetadata(const FrameHeader& header, PavFrameRecord& frame, ImageSize& image) {
    // header.singleFrame must not be null; it is dereferenced without a test.
    const PavVRFFrame& file = *header.singleFrame;
    PAV_TRY(ReadCamera(file, frame, image));
    PAV_TRY(ReadSensorArea(file, frame));
    // The file information is optional: without it, dataOffset keeps the value it had.
    if (const auto fileInfo = file.GetFileInfo()) frame.dataOffset = fileInfo->imageDataOffset;

    const auto process = file.GetProcessMetadata();
    if (!process) return Refuse("Failed to read parameters in ProcessMetadata.");
    PAV_TRY(ReadShot(header, *process, frame.block));
    // Undeveloped output skips this step, so a file without exposure, matrix or lens records can
    // still deliver its raw samples.
    if (WantsDevelopment(frame.resParam)) PAV_TRY(ReadDevelopment(file, *process, frame));
    const bool compressed = frame.resParam.inDataType == kPavDataType_PAVCompressed;
    // Compressed input needs the codec parameters whether or not it is developed, so this stands
    // outside the condition above.
    return compressed ? ReadCodecParams(header, frame.block) : kPavError_None;
}

}  // namespace pav
