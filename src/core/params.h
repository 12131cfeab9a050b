#pragma once

#include <cstdint>

#include "PavSdk.h"

namespace pav {

/// The caller's development record in its newest layout.
struct PavDevParam : tagPavDevParamV10 {
    /// A caller's block of kExtBlockSize bytes. It is only carried along, to the asynchronous callback.
    const void* extBlock;
};
inline constexpr size_t kExtBlockSize = 5280;

/// The caller's result record in its newest layout.
using PavResParam = tagPavResParamV10;

/// Values of `debayerSetting` that validation never lets through.
enum : uint32_t {
    kDebayerHqBalanceFirst = 0xFFFF0001,    ///< white balance on the mosaic, before the demosaic
    kDebayerHqHalvedExpanded = 0xFFFF0002,  ///< line pairs averaged, then stretched back
    kDebayerStdHalvedExpanded = 0xFFFF0003,
    kDebayerHqHalved = 0xFFFF0004,  ///< line pairs averaged and left so
    kDebayerStdHalved = 0xFFFF0005,
    kDebayerStdTwoGreens = 0xFFFF0006,  ///< the two green phases are filtered apart
};

/// Either pointer may be null.
void SetDefaultParamRecords(PavDevParam* devParam, PavResParam* resParam);

/// Checks the headers of the caller's records and brings them into the newest layout. Any pointer may be
/// null; a caller's record is read only as far as its version reaches.
PavError ConvertParamRecords(PavDevParam* devParam, PavResParam* resParam,
                             const tagPavDevParamV10* callerDevParam,
                             const tagPavResParamV10* callerResParam);

/// Whether the request asks for a picture rather than for raw samples.
constexpr bool WantsDevelopment(const PavResParam& resParam) {
    return resParam.outDataType != kPavDataType_TEV && resParam.outDataType != kPavDataType_PAVDecompressed;
}

/// The divisor of the frame's width and height: 1, 2, 4 or 8, whatever `decodeLevel` holds.
constexpr uint32_t DecodeFactor(const PavResParam& resParam) {
    const uint32_t level = resParam.decodeLevel;
    const bool reduced =
        level == kPavDecodeLevel_Half || level == kPavDecodeLevel_Quarter || level == kPavDecodeLevel_Eighth;
    return reduced ? level : 1;
}

constexpr bool IsGpuDevice(uint32_t kind) {
    return kind == kPavDevice_CUDA || kind == kPavDevice_OpenCL;
}

/// The kinds that the interface names but no build provides.
constexpr bool IsUnsupportedDevice(uint32_t kind) {
    return kind == kPavDevice_Intel || kind == kPavDevice_Metal || kind == kPavDevice_Reserved;
}

/// NotSupported for such a kind, given in the caller's argument `field`.
PavError RefuseUnsupportedDevice(const char* field, uint32_t kind);

}  // namespace pav
