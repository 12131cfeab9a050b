/*
 * Brings a caller's versioned parameter records into the newest layout. Apart from the extension
 * record, each older layout is a prefix of the newest, so a version comes down to a number of
 * bytes to copy. ConvertParamRecords checks the headers, fills in the defaults and then lays the
 * caller's bytes over them, so that fields an older record lacks keep their defaults.
 */
#include "core/params.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "core/error.h"

namespace pav {
namespace {

// The words that open a caller's record, read before its layout is known.
struct RecordHeader {
    int32_t recordSize;
    uint32_t recordVersion;
    uint32_t recordKind;
};

// `size` is the offset of the first field that the version lacks, or the whole record for the
// newest.
struct RecordVersion {
    uint32_t version;
    int32_t size;
};
using RecordVersions = std::array<RecordVersion, 4>;

// The oldest version must stay in front, because CopyRecord falls back on the first entry.
constexpr RecordVersions kDevParamVersions = {{
    {kPavDevParamVersion1, offsetof(tagPavDevParamV10, acesIDT)},
    {kPavDevParamVersion2, offsetof(tagPavDevParamV10, outColorSpace)},
    {kPavDevParamVersion3, offsetof(tagPavDevParamV10, ISOSetting)},
    {kPavDevParamVersion4, sizeof(tagPavDevParamV10)},
}};

constexpr RecordVersions kResParamVersions = {{
    {kPavResParamVersion1, offsetof(tagPavResParamV10, frameRendering)},
    {kPavResParamVersion2, offsetof(tagPavResParamV10, lensSqueeze)},
    {kPavResParamVersion3, offsetof(tagPavResParamV10, decodeLevel)},
    {kPavResParamVersion4, sizeof(tagPavResParamV10)},
}};

// A development record that holds nothing but its header and, after one more word, `extBlock`.
constexpr uint32_t kDevParamVersionExtBlock = 0x50001;
constexpr size_t kExtBlockOffset = 16;

// Copying the bytes makes no demand on the alignment or the declared type of the caller's record.
RecordHeader HeaderOf(const void* record) {
    RecordHeader header{};
    std::memcpy(&header, record, sizeof header);
    return header;
}

// `name` is the record's name in the sentence of a refusal.
PavError CheckHeader(const void* record, const RecordVersions& versions, const char* name) {
    if (record == nullptr) return kPavError_None;
    const RecordHeader header = HeaderOf(record);
    // A size of zero or less skips the checks of kind and version, so a version without a table
    // entry can still reach the copying functions.
    if (header.recordSize <= 0) return kPavError_None;
    if (header.recordKind != kPavFormat_SingleFrame && header.recordKind != kPavFormat_MovieFrame) {
        return Refuse("%s::recordKind(%08x) is unknown.", name, header.recordKind);
    }
    const bool known = std::any_of(versions.begin(), versions.end(), [&](const RecordVersion& each) {
        // Version and size must match as a pair; a known version with another version's size is
        // refused.
        return each.version == header.recordVersion && each.size == header.recordSize;
    });
    if (known) return kPavError_None;
    return Refuse("%s::recordSize(%d) does not go with %s::recordVersion(%08x).", name, header.recordSize,
                  name, header.recordVersion);
}

// An unknown version is read as the oldest.
void CopyRecord(void* target, const void* record, const RecordVersions& versions) {
    const uint32_t version = HeaderOf(record).recordVersion;
    const auto* known = std::find_if(versions.begin(), versions.end(),
                                     [&](const RecordVersion& each) { return each.version == version; });
    // The header is copied too, so the target keeps the caller's `recordVersion` and `recordSize`
    // although its layout is the newest.
    std::memcpy(target, record, known != versions.end() ? known->size : versions.front().size);
}

void CopyDevParam(PavDevParam& target, const void* record) {
    // CopyRecord sees only the base part, so `extBlock` keeps the null from the defaults.
    tagPavDevParamV10* fields = &target;
    if (HeaderOf(record).recordVersion != kDevParamVersionExtBlock) {
        CopyRecord(fields, record, kDevParamVersions);
        return;
    }
    std::memcpy(fields, record, sizeof(RecordHeader));
    // Only the pointer is copied; the block it leads to remains the caller's. The fields between
    // header and pointer keep their defaults.
    std::memcpy(&target.extBlock, static_cast<const char*>(record) + kExtBlockOffset, sizeof target.extBlock);
}

}  // namespace

// Whole records are assigned, so each field that is not named here becomes zero, the header
// included.
void SetDefaultParamRecords(PavDevParam* devParam, PavResParam* resParam) {
    if (devParam != nullptr) {
        *devParam = {{.WBSetting = kPavWB_AsShot,
                      .wbPointX = -1,
                      .wbPointY = -1,
                      .nrMode = kPavNrMode_Off,
                      .outGamma = kPavGamma_BT709,
                      .wbGains = {1024, 1024, 1024, 1024},
                      .acesIDT = kPavAcesIDT_Auto,
                      .outColorSpace = kPavColorSpace_AsRecorded,
                      .ISOSetting = kPavISO_AsShot,
                      .ISO = 800},
                     nullptr};
    }
    if (resParam != nullptr) {
        *resParam = {.debayerSetting = kPavDebayer_HighQuality,
                     .downscale = kPavDownscaleNone,
                     .frameRendering = kPavFrameRendering_Shared,
                     .lensSqueeze = kPavLensSqueeze_None,
                     .inDataType = kPavDataType_TEV,
                     .inBufferType = kPavBufferType_CPU,
                     .outDataType = kPavDataType_RGBLUTApplied,
                     .outBufferType = kPavBufferType_CPU,
                     .decodeLevel = kPavDecodeLevel_Full};
    }
}

PavError RefuseUnsupportedDevice(const char* field, uint32_t kind) {
    return Fail(kPavError_NotSupported, "%s(%x) is not supported in this build.", field, kind);
}

PavError ConvertParamRecords(PavDevParam* devParam, PavResParam* resParam,
                             const tagPavDevParamV10* callerDevParam,
                             const tagPavResParamV10* callerResParam) {
    // Both checks come before the first write, so a refusal leaves both targets as they were.
    PAV_TRY(CheckHeader(callerDevParam, kDevParamVersions, "PavDevParam"));
    PAV_TRY(CheckHeader(callerResParam, kResParamVersions, "PavResParam"));
    // The defaults must go in first, since the copy may cover only the front of a record. A
    // development record of version 1 ends before `acesIDT`, so that field stays at Auto and `ISO`
    // at 800.
    SetDefaultParamRecords(devParam, resParam);
    if (devParam != nullptr && callerDevParam != nullptr) CopyDevParam(*devParam, callerDevParam);
    if (resParam != nullptr && callerResParam != nullptr) {
        CopyRecord(resParam, callerResParam, kResParamVersions);
    }
    return kPavError_None;
}

}  // namespace pav
