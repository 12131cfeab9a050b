#include "sdk/info/frame_info.h"
#include "sdk/info/names.h"
#include "sdk/prepare/aces.h"
#include "sdk/prepare/camera_model.h"
#include "sdk/prepare/codes.h"
#include "sdk/prepare/exposure.h"
#include "sdk/prepare/frame_header.h"

namespace pav {
namespace {

using File = PavVRFFrame;
using Capture = _PavMt1CaptureMetadata;
using Device = _PavMt1DeviceInfo;
using Clip = _PavMt1RelatedClipInfo;
using Lens = _PavMt1LensMetadata;
using Process = _PavMt1ProcessMetadata;
using Film = _DpxMotionPictureFilmInfo;

uint8_t BitDepth(const _DpxImageInfo& image) {
    return ReportedDepth(image.elements[0].bitDepth);
}

std::array<uint32_t, 2> PixelAspect(const _DpxImageSourceInfo& source) {
    return {source.pixelAspectVertical, source.pixelAspectHorizontal};
}

template <PackedFrameRate Capture::*Field>
uint16_t Rate(const Capture& capture) {
    return (capture.*Field).Rate();
}

template <PackedFrameRate Capture::*Field>
uint32_t IsFractional(const Capture& capture) {
    return (capture.*Field).IsFractional();
}

uint32_t ModelCode(const Capture& capture) {
    return capture.modelCode;
}

uint32_t ApertureF(const Lens& lens) {
    return lens.apertureKind != 1 ? lens.apertureF.Word() : kUnknownAperture;
}

uint32_t ApertureT(const Lens& lens) {
    return lens.apertureKind == 1 ? lens.apertureT.Word() : kUnknownAperture;
}

uint32_t ShutterValue(const Process& process) {
    constexpr std::array<size_t, 3> kValueOfSelector = {1, 0, 2};
    if (process.shutterKind >= kValueOfSelector.size()) return 0;
    return process.shutterValues[kValueOfSelector[process.shutterKind]].Word();
}

uint8_t Tint(const Process& process) {
    return ReportedTint(process.tint);
}

ColorMatrix Matrix(const Process& process) {
    return ReportedMatrix(process.colorMatrix);
}

uint16_t RawGeneration(const Process& process) {
    const auto gamma = RecordedGamma(process);
    if (!gamma) return 0;
    return *gamma == kPavGamma_Raw ? 2 : 1;
}

std::optional<uint32_t> ModelByFirmware(const File& file) {
    const auto capture = file.GetCaptureMetadata();
    const auto device = file.GetDeviceInfo();
    if (!capture || !device) return std::nullopt;
    return SingleFrameModelCode(*capture, *device);
}

std::optional<uint32_t> CanChangeIso(const File& file) {
    const auto model = ModelByFirmware(file);
    if (!model) return std::nullopt;
    return *model != kModelEarlyFirmware;
}

std::optional<uint32_t> Iso(const File& file) {
    const auto model = ModelByFirmware(file);
    const auto process = file.GetProcessMetadata();
    if (!model || *model == kModelEarlyFirmware || !process) return std::nullopt;
    if (process->isoSpeed != Process::kUnsetIsoSpeed) return process->isoSpeed;
    const auto gamma = RecordedGamma(*process);
    if (!gamma) return std::nullopt;
    return SingleFrameIsoOfGain(process->gain, BaseSensitivityOf(*gamma, *model)).value_or(kUnknownIso);
}

template <uint32_t Illuminant>
PavError AcesName(const File& file, InfoOutput output) {
    const auto capture = file.GetCaptureMetadata();
    const auto process = file.GetProcessMetadata();
    if (!capture || !process) return kPavError_InvalidParameter;
    const auto gamma = RecordedGamma(*process);
    if (!gamma) return kPavError_NotSupported;
    const uint32_t illuminant =
        Illuminant == kPavAcesIDT_Auto ? AcesIlluminantFor(process->colorTemperature) : Illuminant;
    return WriteAcesName(*gamma, process->colorSpace, capture->modelCode, illuminant, output);
}

constexpr auto kCapture = &File::GetCaptureMetadata;
constexpr auto kDevice = &File::GetDeviceInfo;
constexpr auto kClip = &File::GetRelatedClipInfo;
constexpr auto kLens = &File::GetLensMetadata;
constexpr auto kProcess = &File::GetProcessMetadata;
constexpr auto kFilm = &File::GetMotionPictureFilmInfo;

constexpr auto kItems = std::to_array<InfoItem<File>>({
    {kPavInfo_ImageWidth, FromRecord<kCapture, &Capture::imageWidth>},
    {kPavInfo_ImageHeight, FromRecord<kCapture, &Capture::imageHeight>},
    {kPavInfo_BitDepth, FromRecord<&File::GetImageInfo, BitDepth>},
    {kPavInfo_FileSize, FromRecord<&File::GetFileInfo, &_DpxFileInfo::fileSize>},
    {kPavInfo_DataOffset, FromRecord<&File::GetFileInfo, &_DpxFileInfo::imageDataOffset>},
    {kPavInfo_FrameWidth, FromRecord<kCapture, &Capture::frameWidth>},
    {kPavInfo_FrameHeight, FromRecord<kCapture, &Capture::frameHeight>},
    {kPavInfo_FramePosition, FromRecord<kFilm, &Film::framePosition>},
    {kPavInfo_TimeCode, FromRecord<&File::GetTelevisionInfo, &_DpxTelevisionInfo::timeCode>},
    {kPavInfo_CaptureRate, FromRecord<kCapture, Rate<&Capture::captureRate>>},
    {kPavInfo_CaptureRateFractional, FromRecord<kCapture, IsFractional<&Capture::captureRate>>},
    {kPavInfo_FrameRate, FromRecord<kCapture, Rate<&Capture::frameRate>>},
    {kPavInfo_FrameRateFractional, FromRecord<kCapture, IsFractional<&Capture::frameRate>>},
    {kPavInfo_PixelAspect, FromRecord<&File::GetImageSourceInfo, PixelAspect>},
    {kPavInfo_DateTime, FromRecord<&File::GetFileInfo, &_DpxFileInfo::creationTime>},
    {kPavInfo_ShutterAngle, FromRecord<kFilm, &Film::shutterAngle>},
    {kPavInfo_UserBits, FromRecord<&File::GetTelevisionInfo, &_DpxTelevisionInfo::userBits>},
    {kPavInfo_ModelName, FromRecord<kDevice, &Device::modelName>},
    {kPavInfo_FirmwareVersion, FromRecord<kDevice, &Device::firmwareVersion>},
    {kPavInfo_SerialNumber, FromRecord<kDevice, &Device::serialNumber>},
    {kPavInfo_DeviceText, FromRecord<kDevice, &Device::text2241>},
    {kPavInfo_DeviceByte, FromRecord<kDevice, &Device::byte2358>},
    {kPavInfo_ClipName, FromRecord<kClip, &Clip::clipName>},
    {kPavInfo_ClipData1, FromRecord<kClip, &Clip::bytes2693>},
    {kPavInfo_ClipData2, FromRecord<kClip, &Clip::bytes2725>},
    {kPavInfo_ClipSetting1, FromRecord<kClip, &Clip::byte2790>},
    {kPavInfo_ClipSetting2, FromRecord<kClip, &Clip::byte2791>},
    {kPavInfo_FocalLength, FromRecord<kLens, &Lens::focalLength>},
    {kPavInfo_FocusPosition, FromRecord<kLens, &Lens::focusPosition>},
    {kPavInfo_ApertureF, FromRecord<kLens, ApertureF>},
    {kPavInfo_NDFilter, FromRecord<kLens, &Lens::ndFilter>},
    {kPavInfo_ApertureT, FromRecord<kLens, ApertureT>},
    {kPavInfo_ShutterMode, FromRecord<kProcess, &Process::shutterKind>},
    {kPavInfo_ShutterValue, FromRecord<kProcess, ShutterValue>},
    {kPavInfo_WBMode, FromRecord<kProcess, &Process::whiteBalanceMode>},
    {kPavInfo_WBPreset, FromRecord<kProcess, &Process::whiteBalancePreset>},
    {kPavInfo_ColorTemperature, FromRecord<kProcess, &Process::colorTemperature>},
    {kPavInfo_WBAdjustment, FromRecord<kProcess, &Process::whiteBalanceAdjustment>},
    {kPavInfo_RecordedISO, FromRecord<kProcess, &Process::isoSpeed>},
    {kPavInfo_ProcessSetting1, FromRecord<kProcess, &Process::byte4360>},
    {kPavInfo_ProcessSetting2, FromRecord<kProcess, &Process::byte4361>},
    {kPavInfo_ColorSpaceCode, FromRecord<kProcess, &Process::colorSpace>},
    {kPavInfo_GammaCode, FromRecord<kProcess, &Process::gammaType>},
    {kPavInfo_Gain, FromRecord<kProcess, &Process::gain>},
    {kPavInfo_Tint, FromRecord<kProcess, Tint>},
    {kPavInfo_WBLevel1, FromRecord<kProcess, &Process::levelR>},
    {kPavInfo_WBLevel2, FromRecord<kProcess, &Process::levelB>},
    {kPavInfo_WBLevel3, FromRecord<kProcess, &Process::levelG>},
    {kPavInfo_ColorMatrix, FromRecord<kProcess, Matrix>},
    {kPavInfo_VfxValue1, FromRecord<&File::GetVFXMetadata, &_PavMt1VFXMetadata::word4581>},
    {kPavInfo_VfxValue2, FromRecord<&File::GetVFXMetadata, &_PavMt1VFXMetadata::word4585>},
    {kPavInfo_CanChangeISO, FromFrame<CanChangeIso>},
    {kPavInfo_ISO, FromFrame<Iso>},
    {kPavInfo_RawGeneration, FromRecord<kProcess, RawGeneration>},
    {kPavInfo_AcesIDTName, AcesName<kPavAcesIDT_Auto>},
    {kPavInfo_AcesIDTNameD55, AcesName<kPavAcesIDT_D55>},
    {kPavInfo_AcesIDTNameTungsten, AcesName<kPavAcesIDT_Tungsten>},
    {kPavInfo_ModelCode, FromRecord<kCapture, ModelCode>},
});

}  // namespace

PavError WriteSingleFrameInfo(const PavVRFFrame& file, uint32_t infoCode, InfoOutput output) {
    const auto* item = FindRow(kItems, infoCode);
    return item ? item->write(file, output) : kPavError_None;
}

}  // namespace pav
