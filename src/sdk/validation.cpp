/*
 * Checks a frame request before any work is done on its frame, and stops at the first refusal.
 * PavValidateParams goes from the pointers to the process type, the input size, then the output
 * layout and development settings if a picture is wanted, and last the result record. The request
 * is also edited on the way: settings are clamped or reset in place, so a request refused late may
 * already have been changed.
 */
#include "sdk/validation.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "core/error.h"
#include "sdk/prepare/codes.h"
#include "sdk/prepare/exposure.h"
#include "sdk/prepare/frame_header.h"

namespace pav {
namespace {

// Header and data together.
constexpr std::array<uint32_t, 31> kPackedFrameSizes = {
    65536,    12018400, 11274976, 6047456,  5675404,  12007424, 13487104, 14513216,
    16312000, 13747776, 15450880, 11758976, 13214848, 3851776,  4321792,  3059712,
    3433984,  25187296, 28318048, 20347616, 22875232, 3099264,  3471904,  12024832,
    13513216, 25212544, 28355920, 21346048, 24006112, 47622784, 53554432,
};

// The three values are only meaningful together, so the defaulted comparison matches whole rows.
struct LayoutCombination {
    uint32_t bits, samples, sequence;
    bool operator==(const LayoutCombination&) const = default;
};

// Lists each accepted triple. 12 bits and 4 samples are both known values, yet no row joins them,
// so that pair is refused with any sequence.
constexpr auto kLayouts = std::to_array<LayoutCombination>({
    {8, 3, kPavSequence_RGB},
    {8, 3, kPavSequence_BGR},
    {8, 4, kPavSequence_RGB},
    {8, 4, kPavSequence_BGR},
    {10, 3, kPavSequence_RGB10Little},
    {10, 3, kPavSequence_RGB10Dpx},
    {10, 3, kPavSequence_RGB10Big},
    {12, 3, kPavSequence_RGB12Packed},
    {16, 3, kPavSequence_RGB},
    {16, 3, kPavSequence_BGR},
    {16, 3, kPavSequence_RGB16},
    {16, 3, kPavSequence_AcesHalfPlanar},
    {16, 3, kPavSequence_RGBHalf},
    {16, 4, kPavSequence_RGB},
    {16, 4, kPavSequence_BGR},
    {16, 4, kPavSequence_ARGB16Big},
    {16, 4, kPavSequence_AYCbCr16},
    {16, 4, kPavSequence_BGRAScaled},
});

constexpr float kMaxTint = 10;
constexpr float kMaxExposureShift = 3;
constexpr uint32_t kMinKelvin = 2000;
constexpr uint32_t kMaxKelvin = 15000;
constexpr uint32_t kMaxDetailLevel = 10;

PavError ValidateProcessType(const PavResParam& resParam, uint32_t processType) {
    // The type is tested as bits, so one process type can allow both kinds of work. Compressed
    // input needs the decompress bit, and development needs either the develop or the GPU-memory
    // bit.
    const bool canDecompress = (processType & kPavProcessType_Decompress) != 0;
    const bool canDevelop = (processType & (kPavProcessType_Develop | kPavProcessType_GpuMemory)) != 0;
    if ((resParam.inDataType == kPavDataType_PAVCompressed && !canDecompress) ||
        (WantsDevelopment(resParam) && !canDevelop)) {
        return Refuse("This process(Type:%d) cannot work for the specified dataType(0x%08x).", processType,
                      resParam.inDataType);
    }
    return kPavError_None;
}

PavError ValidateOutputLayout(uint32_t bits, uint32_t samples, uint32_t sequence) {
    if (!IsAnyOf(bits, {8, 10, 12, 16})) return Refuse("bitsPerSample(%d) is unknown.", bits);
    if (!IsAnyOf(samples, {3, 4})) return Refuse("samplesPerPixel(%d) is unknown.", samples);
    if (std::ranges::count(kLayouts, LayoutCombination{bits, samples, sequence}) == 0) {
        return Refuse("Invalid combination: BitsPerSample(%d) - SamplesPerPixel(%d) - SampleSequence(0x%08x)",
                      bits, samples, sequence);
    }
    return kPavError_None;
}

PavError ValidateDevCodes(const PavDevParam& devParam) {
    if (!IsAnyOf(devParam.WBSetting, {kPavWB_AsShot, kPavWB_ColorTemperature, kPavWB_Measured,
                                      kPavWB_Daylight, kPavWB_Tungsten, kPavWB_Gains})) {
        return Refuse("PavDevParam::WBSetting(%08x) is unknown.", devParam.WBSetting);
    }
    // Treats the codes as one run ending at Tungsten; a new code past it must move this bound.
    if (devParam.acesIDT > kPavAcesIDT_Tungsten) {
        return Refuse("PavDevParam::acesIDT(%08x) is unknown.", devParam.acesIDT);
    }
    if (!IsAnyOf(devParam.ISOSetting, {kPavISO_AsShot, kPavISO_Given})) {
        return Refuse("PavDevParam::ISOSetting(%08x) is unknown.", devParam.ISOSetting);
    }
    return kPavError_None;
}

// Out-of-range numbers are moved to the nearest limit and not refused: a tint of 12 becomes 10, an
// exposure shift of -5 becomes -3 and 0 kelvin becomes 2000. An ISO between two listed speeds
// stays as it is. Noise reduction is switched off whatever the host asked for.
void ClampDevParam(PavDevParam& devParam) {
    devParam.tint = std::clamp(devParam.tint, -kMaxTint, kMaxTint);
    devParam.exposureShift = std::clamp(devParam.exposureShift, -kMaxExposureShift, kMaxExposureShift);
    devParam.colorTemperature = std::clamp(devParam.colorTemperature, kMinKelvin, kMaxKelvin);
    devParam.detailLevel = std::min(devParam.detailLevel, kMaxDetailLevel);
    devParam.nrMode = kPavNrMode_Off;
    devParam.ISO = std::clamp(devParam.ISO, kIsoSpeeds.front(), kIsoSpeeds.back());
}

// Debayered output is the picture as shot; the settings apply when it comes back as input.
void ResetToAsShot(PavDevParam& devParam) {
    devParam.WBSetting = kPavWB_AsShot;
    devParam.tint = 0;
    devParam.exposureShift = 0;
    devParam.colorTemperature = 0;
    devParam.detailLevel = 0;
    devParam.ISOSetting = kPavISO_AsShot;
    devParam.ISO = kBaseIso;
}

PavError ValidateDevParam(PavDevParam& devParam, const PavResParam& resParam) {
    PAV_TRY(ValidateDevCodes(devParam));
    ClampDevParam(devParam);
    // Must follow the clamp, which would lift the reset colour temperature of 0 to 2000. It also
    // replaces kPavWB_Measured, so the input type check below does not apply to debayered output.
    if (resParam.outDataType == kPavDataType_RGBDebayered) ResetToAsShot(devParam);
    if (devParam.WBSetting == kPavWB_Measured &&
        !IsAnyOf(resParam.inDataType, {kPavDataType_TEV, kPavDataType_PAVDecompressed})) {
        return Refuse(
            "When PavDevParam::WBSetting is %x, PavResParam::inDataType must be TEV or PAVDecompressed.",
            devParam.WBSetting);
    }
    // A NaN cannot be rounded to tint steps, as its conversion to int is undefined. Debayered
    // output has had both values set to 0 by now, so it is not refused here.
    if (std::isnan(devParam.tint)) return Refuse("PavDevParam::tint is not a number.");
    if (std::isnan(devParam.exposureShift)) return Refuse("PavDevParam::exposureShift is not a number.");
    if (resParam.debayerSetting == kPavDebayer_Standard) devParam.detailLevel = 0;
    return kPavError_None;
}

}  // namespace

PavError ValidateInputSize(uint32_t dataSize, uint32_t headerSize, uint32_t inDataType) {
    // Added in 64 bits so that the sum cannot wrap: 4294967295 + 65537 would come out as 65536 in
    // 32 bits, which is a listed size.
    const uint64_t total = uint64_t{dataSize} + headerSize;
    if (inDataType == kPavDataType_TEV && std::ranges::count(kPackedFrameSizes, total) == 0) {
        return RefuseInputSize(dataSize, headerSize);
    }
    if (inDataType == kPavDataType_RGBDebayered && headerSize != kSingleFrameHeaderBytes) {
        return Refuse("inHeaderSize(%d byte) is not supported.", headerSize);
    }
    return kPavError_None;
}

PavError PavValidateParams(FrameRequest& request, uint32_t deviceKind, uint32_t processType) {
    PAV_TRY(RequireArguments({{request.inData, "inData"}}));
    // A missing header buffer is accepted only with a size of 0, when there is nothing to read
    // from it.
    if (request.inHeaderBuffer == nullptr && request.inHeaderSize != 0) {
        return Fail(kPavError_NullPointer, "inHeaderBuffer must not be null with inHeaderSize(%u byte).",
                    request.inHeaderSize);
    }
    PAV_TRY(ValidateProcessType(request.resParam, processType));
    PAV_TRY(ValidateInputSize(request.inDataSize, request.inHeaderSize, request.resParam.inDataType));
    // Without development the layout and the settings are neither checked nor clamped, so they
    // must not be relied on afterwards.
    if (WantsDevelopment(request.resParam)) {
        const OutputLayout& layout = request.layout;
        PAV_TRY(ValidateOutputLayout(layout.bitsPerSample, layout.samplesPerPixel, layout.SampleSequence));
        PAV_TRY(ValidateDevParam(request.devParam, request.resParam));
    }
    return ValidateResParam(request.resParam, deviceKind, processType);
}

}  // namespace pav
