// Hosts are compiled against these sizes and offsets, so they can never change.

#include <cstddef>

#include "PavSdk.h"

// Enums cross the interface by value and through pointers, so their width is pinned as well as
// that of the records.
static_assert(sizeof(PavError) == 4 && sizeof(PavColorSpace) == 4);

// The members checked here run in steps of 4 bytes up to ISO at 76, which ends the record at 80.
// Inserting, widening or reordering one stops the build.
static_assert(sizeof(tagPavDevParamV10) == 80);
static_assert(offsetof(tagPavDevParamV10, recordVersion) == 4);
static_assert(offsetof(tagPavDevParamV10, recordKind) == 8);
static_assert(offsetof(tagPavDevParamV10, WBSetting) == 12);
static_assert(offsetof(tagPavDevParamV10, wbPointX) == 16);
static_assert(offsetof(tagPavDevParamV10, wbPointY) == 20);
static_assert(offsetof(tagPavDevParamV10, tint) == 24);
static_assert(offsetof(tagPavDevParamV10, exposureShift) == 28);
static_assert(offsetof(tagPavDevParamV10, colorTemperature) == 32);
static_assert(offsetof(tagPavDevParamV10, detailLevel) == 36);
static_assert(offsetof(tagPavDevParamV10, nrMode) == 40);
static_assert(offsetof(tagPavDevParamV10, outGamma) == 44);
static_assert(offsetof(tagPavDevParamV10, wbGains) == 48);
// wbGains spans 48 to 64, which is 16 bytes or four 32-bit gains.
static_assert(offsetof(tagPavDevParamV10, acesIDT) == 64);
static_assert(offsetof(tagPavDevParamV10, outColorSpace) == 68);
static_assert(offsetof(tagPavDevParamV10, ISOSetting) == 72);
static_assert(offsetof(tagPavDevParamV10, ISO) == 76);

static_assert(sizeof(tagPavResParamV10) == 64);
// Version and kind sit at 4 and 8, as in the development record, so both can be read the same way.
static_assert(offsetof(tagPavResParamV10, recordVersion) == 4);
static_assert(offsetof(tagPavResParamV10, recordKind) == 8);
static_assert(offsetof(tagPavResParamV10, debayerSetting) == 12);
static_assert(offsetof(tagPavResParamV10, downscale) == 16);
static_assert(offsetof(tagPavResParamV10, crop) == 20);
// The crop takes the 16 bytes from 20 to 36.
static_assert(offsetof(tagPavResParamV10, frameRendering) == 36);
static_assert(offsetof(tagPavResParamV10, lensSqueeze) == 40);
static_assert(offsetof(tagPavResParamV10, inDataType) == 44);
static_assert(offsetof(tagPavResParamV10, inBufferType) == 48);
static_assert(offsetof(tagPavResParamV10, outDataType) == 52);
static_assert(offsetof(tagPavResParamV10, outBufferType) == 56);
static_assert(offsetof(tagPavResParamV10, decodeLevel) == 60);

static_assert(sizeof(PavGpuSystemInfo) == 8);
static_assert(offsetof(PavGpuSystemInfo, driverMajor) == 4);
// With the record ending at 8, this member has 2 bytes, as does driverMajor before it.
static_assert(offsetof(PavGpuSystemInfo, runtimeMajor) == 6);

static_assert(sizeof(PavGpuInfo) == 268);
static_assert(offsetof(PavGpuInfo, usable) == 256);
static_assert(offsetof(PavGpuInfo, versionMajor) == 260);
static_assert(offsetof(PavGpuInfo, programStatus) == 264);

// Four bytes shorter than PavGpuInfo, so an array of one cannot be read as an array of the other.
static_assert(sizeof(PavGpuInfoDS) == 264);
static_assert(offsetof(PavGpuInfoDS, usable) == 256);

static_assert(sizeof(tagPavOpenCLContext) == 40);
static_assert(offsetof(tagPavOpenCLContext, devices) == 8);
static_assert(offsetof(tagPavOpenCLContext, deviceCount) == 16);
// Members start on multiples of 8, which leaves each room for a 64-bit pointer or handle.
static_assert(offsetof(tagPavOpenCLContext, context) == 24);
static_assert(offsetof(tagPavOpenCLContext, queues) == 32);

static_assert(sizeof(PavHeaderItem) == 24);
static_assert(offsetof(PavHeaderItem, data) == 8);
static_assert(offsetof(PavHeaderItem, size) == 16);
