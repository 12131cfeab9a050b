#include "sdk/info/frame_info.h"
#include "sdk/info/movie_color_info.h"
#include "sdk/info/movie_shot_info.h"
#include "sdk/info/names.h"
#include "sdk/prepare/aces.h"
#include "sdk/prepare/camera_model.h"
#include "sdk/prepare/codes.h"
#include "sdk/prepare/frame_header.h"
#include "sdk/prepare/movie_balance.h"

namespace pav {
namespace {

using Movie = OskImgProcessingSet;
using MenuPack = tagPAV_MENU_SETTING_PACK;

constexpr uint8_t kUnsetSetting = 255;
constexpr uint16_t kUnsetValue = 0xFFFF;

// Values of kPavInfo_RawGeneration.
constexpr uint16_t kPartialMetadataMovie = 257;
constexpr uint16_t kFourteenBitMovie = 513;
constexpr uint16_t kFullMetadataMovie = 514;

PavError OnlyInSingleFrames(const Movie&, InfoOutput) {
    return kPavError_InvalidParameter;
}

uint16_t Width(const tagPAV_IMAGE_AREA& area) {
    return area.right + 1 - area.left;
}

uint16_t Height(const tagPAV_IMAGE_AREA& area) {
    return area.bottom + 1 - area.top;
}

std::shared_ptr<tagPAV_IMAGE_AREA> GetPicture(const Movie& movie) {
    return movie.GetImageArea(ImageAreaKind::kImage);
}

uint8_t BitDepth(const tagPAV_OMP1_T& codec) {
    return ReportedDepth(codec.bitsPerSample);
}

template <FrameRateFraction (Movie::*Getter)() const>
uint16_t Rate(const Movie& movie) {
    return (movie.*Getter)().numerator / 1000;
}

template <FrameRateFraction (Movie::*Getter)() const>
uint32_t IsFractional(const Movie& movie) {
    return (movie.*Getter)().denominator != 1000;
}

std::optional<float> Angle(const Movie& movie) {
    const auto pack = movie.GetExposurePack();
    return pack ? ShutterAngle(*pack, movie.GetOMT3Tag52Pair2().numerator / 1000) : std::nullopt;
}

template <auto Getter, size_t Size>
std::optional<std::array<char, Size>> Text(const Movie& movie) {
    std::array<char, Size> text{};
    return (movie.*Getter)(text) ? std::optional(text) : std::nullopt;
}

template <uint8_t MenuPack::*Field>
std::optional<uint8_t> ClipSetting(const Movie& movie) {
    if (const auto pack = movie.GetMenuSettingPack()) return (*pack).*Field;
    return IfFullMetadata(movie, kUnsetSetting);
}

std::optional<uint8_t> ProcessSetting1(const Movie& movie) {
    if (const auto pack = movie.GetMenuSettingPack()) return pack->byte101;
    const uint16_t setting = movie.GetOMT3Tag1Element34();
    return IfFullMetadata<uint8_t>(movie, setting <= 1 ? setting : kUnsetSetting);
}

std::optional<uint8_t> ProcessSetting2(const Movie& movie) {
    if (const auto pack = movie.GetMenuSettingPack()) return pack->byte25;
    const auto lens = movie.GetLensPacketData();
    return lens ? IfFullMetadata(movie, static_cast<uint8_t>(lens->values[0])) : std::nullopt;
}

uint16_t RawGeneration(const Movie& movie) {
    if (!HasFullMetadata(movie)) return kPartialMetadataMovie;
    const auto codec = movie.GetOMP1();
    return movie.GetWBPacketData2() && codec && codec->bitsPerSample == 14 ? kFourteenBitMovie
                                                                           : kFullMetadataMovie;
}

std::optional<uint32_t> IlluminantOfShot(const Movie& movie) {
    const auto kelvin = MovieColorTemperature(movie);
    return kelvin ? std::optional(AcesIlluminantFor(*kelvin)) : std::nullopt;
}

template <uint32_t Asked>
PavError AcesName(const Movie& movie, InfoOutput output) {
    const auto illuminant = Asked == kPavAcesIDT_Auto ? IlluminantOfShot(movie) : Asked;
    if (!illuminant) return kPavError_InvalidParameter;
    const uint32_t model = ReportedMovieModelCode(movie);
    if (HasFullMetadata(movie))
        return WriteAcesName(kPavGamma_Raw, kPavColorSpace_Raw, model, *illuminant, output);
    const auto pack = movie.GetImgProcessingPack();
    if (!pack) return kPavError_InvalidParameter;
    return WriteAcesName(RecordedGamma(*pack), pack->colorSpaceCode, model, *illuminant, output);
}

constexpr auto kExposure = &Movie::GetExposurePack;

constexpr auto kItems = std::to_array<InfoItem<Movie>>({
    {kPavInfo_ImageWidth, FromRecord<GetPicture, Width>},
    {kPavInfo_ImageHeight, FromRecord<GetPicture, Height>},
    {kPavInfo_BitDepth, FromRecord<&Movie::GetOMP1, BitDepth>},
    {kPavInfo_FileSize, OnlyInSingleFrames},
    {kPavInfo_DataOffset, OnlyInSingleFrames},
    {kPavInfo_FrameWidth, FromRecord<&Movie::GetIAD1, &tagPAV_IAD1_T::frameWidth>},
    {kPavInfo_FrameHeight, FromRecord<&Movie::GetIAD1, &tagPAV_IAD1_T::frameHeight>},
    {kPavInfo_FramePosition, OnlyInSingleFrames},
    {kPavInfo_TimeCode, OnlyInSingleFrames},
    {kPavInfo_CaptureRate, FromFrame<Rate<&Movie::GetOMT3Tag52Pair1>>},
    {kPavInfo_CaptureRateFractional, FromFrame<IsFractional<&Movie::GetOMT3Tag52Pair1>>},
    {kPavInfo_FrameRate, FromFrame<Rate<&Movie::GetOMT3Tag52Pair2>>},
    {kPavInfo_FrameRateFractional, FromFrame<IsFractional<&Movie::GetOMT3Tag52Pair2>>},
    {kPavInfo_PixelAspect, Always<std::array<uint32_t, 2>{1, 1}>},
    {kPavInfo_DateTime, FromRecord<&Movie::GetDateAndTime, DateTimeText>},
    {kPavInfo_ShutterAngle, FromFrame<Angle>},
    {kPavInfo_UserBits, FromRecord<&Movie::GetBinaryGroupPack, &tagPAV_BINARYGROUP_PACK_T::userBits>},
    {kPavInfo_ModelName, FromFrame<Text<&Movie::GetModelName, 30>>},
    {kPavInfo_FirmwareVersion, FromFrame<Text<&Movie::GetOMT3Text7, 30>>},
    {kPavInfo_SerialNumber, FromFrame<Text<&Movie::GetBodySerialNumber, 30>>},
    {kPavInfo_DeviceText, FromFrame<Text<&Movie::GetOMT3Text149, 80>>},
    {kPavInfo_DeviceByte, Always<uint8_t{0}>},
    {kPavInfo_ClipName, Always<std::array<char, 32>{}>},
    {kPavInfo_ClipData1, Always<std::array<char, 32>{}>},
    {kPavInfo_ClipData2, Always<std::array<char, 64>{}>},
    {kPavInfo_ClipSetting1, FromFrame<ClipSetting<&MenuPack::byte30>>},
    {kPavInfo_ClipSetting2, FromFrame<ClipSetting<&MenuPack::byte29>>},
    {kPavInfo_FocalLength, FromRecord<&Movie::GetZoomPack, FocalLength>},
    {kPavInfo_FocusPosition, FromRecord<&Movie::GetFocusPack, &tagPAV_FOCUS_PACK::focus>},
    {kPavInfo_ApertureF, FromRecord<kExposure, ApertureF>},
    {kPavInfo_NDFilter, FromRecord<kExposure, NdFilter>},
    {kPavInfo_ApertureT, FromRecord<kExposure, ApertureT>},
    {kPavInfo_ShutterMode, FromRecord<kExposure, &tagPAV_EXPOSURE_PACK::shutterKind>},
    {kPavInfo_ShutterValue, FromRecord<kExposure, ShutterValue>},
    {kPavInfo_WBMode, FromFrame<MovieWbMode>},
    {kPavInfo_WBPreset, FromFrame<MovieWbPreset>},
    {kPavInfo_ColorTemperature, FromFrame<MovieColorTemperature>},
    {kPavInfo_WBAdjustment, FromFrame<MovieWbAdjustment>},
    {kPavInfo_RecordedISO, FromRecord<kExposure, RecordedIso>},
    {kPavInfo_ProcessSetting1, FromFrame<ProcessSetting1>},
    {kPavInfo_ProcessSetting2, FromFrame<ProcessSetting2>},
    {kPavInfo_ColorSpaceCode, FromFrame<MovieColorSpaceCode>},
    {kPavInfo_GammaCode, FromFrame<MovieGammaCode>},
    {kPavInfo_Gain, FromRecord<kExposure, RecordedGain>},
    {kPavInfo_Tint, FromFrame<MovieTint>},
    {kPavInfo_WBLevel1, FromFrame<MovieRedLevel>},
    {kPavInfo_WBLevel2, FromFrame<MovieBlueLevel>},
    {kPavInfo_WBLevel3, FromFrame<MovieGreenLevel>},
    {kPavInfo_ColorMatrix, FromFrame<MovieColorMatrix>},
    {kPavInfo_VfxValue1, Always<kUnsetValue>},
    {kPavInfo_VfxValue2, Always<kUnsetValue>},
    {kPavInfo_CanChangeISO, Always<uint32_t{1}>},
    {kPavInfo_ISO, FromRecord<kExposure, EffectiveIso>},
    {kPavInfo_RawGeneration, FromFrame<RawGeneration>},
    {kPavInfo_AcesIDTName, AcesName<kPavAcesIDT_Auto>},
    {kPavInfo_AcesIDTNameD55, AcesName<kPavAcesIDT_D55>},
    {kPavInfo_AcesIDTNameTungsten, AcesName<kPavAcesIDT_Tungsten>},
    {kPavInfo_ModelCode, FromFrame<ReportedMovieModelCode>},
});

}  // namespace

PavError WriteMovieInfo(const OskImgProcessingSet& movie, uint32_t infoCode, InfoOutput output) {
    const auto* item = FindRow(kItems, infoCode);
    return item ? item->write(movie, output) : kPavError_None;
}

}  // namespace pav
