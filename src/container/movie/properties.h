/*
 * Gives the numbers that callers pass as the key of `GetValue`. The key values don't overlap
 * between the enums, so a reader can offer a key to one part after another and take the first
 * answer, as `OskORAWEntry::GetValue` does. The enums are unscoped so that their keys convert to
 * the `uint32_t` parameter without a cast. A new key must therefore differ from those of every
 * other enum here.
 */
#pragma once

#include <cstdint>

/// The keys that the boxes of a movie-frame header answer. One of unknown meaning is named for its offset.
namespace pav::property {

/// With a box type: all the bytes of that box.
inline constexpr uint32_t kWholeBox = 0;

// The entry's type has the small key 3, apart from the run that starts at 0x8000001, so a range
// test on that run would miss it.
enum SampleEntry : uint32_t {
    kEntryType = 3,
    kEntryWidth = 0x8000001,
    kEntryHeight = 0x8000002,
    kHorizontalResolution = 0x8000003,
    kVerticalResolution = 0x8000004,
    kFrameCount = 0x8000005,
    kCompressorName = 0x8000006,
    kEntryDepth = 0x8000007,
    kEntryWord86 = 0x8000008,
    kEntryWord88 = 0x8000009,
};

enum Codec : uint32_t {
    kCodecWord8 = 0x800800b,
    kCodecWord10 = 0x800800c,
    kCodecWord12 = 0x800800d,
    kCodedWidth = 0x800800e,
    kCodedHeight = 0x800800f,
    kCodecLong24 = 0x8008010,
    kCodecLong28 = 0x8008011,
    kBitsPerSample = 0x8008012,
    kTileCount = 0x8008013,
    kCfaPattern = 0x8008014,
    kCodecByte34High = 0x8008015,
    kCodecByte34Low = 0x8008016,
    kCodecByte35Bit7 = 0x8008017,
    kCodecByte35Bit6 = 0x8008018,
    kCodecLong36 = 0x8008019,
    kHasMainExtension = 0x800801a,
    kTileEntry = 0x800801b,
    kTileEntryByte0 = 0x800801c,
    kTileEntryByte1 = 0x800801d,
};

// The last two keys lie beyond those of `ImageAreas`, which end at 0x800803e. The two enums
// interleave and can't be told apart by a range test.
enum MainExtension : uint32_t {
    kExtensionLong0 = 0x800801e,
    kHasUserInfo = 0x800801f,
    kHasBufferModel = 0x8008020,
    kUserInfoLong0 = 0x8008021,
    kUserInfoLong4 = 0x8008022,
    kUserInfoLong8 = 0x8008023,
    kUserInfoLong12 = 0x8008024,
    kUserInfoLong16 = 0x8008025,
    kUserInfoLong20 = 0x8008026,
    kBufferModelCount = 0x8008027,
    kBufferModelBytes = 0x8008028,
    kHasBitDepthTransformation = 0x8008040,
    kBitDepthTransformation = 0x8008041,
};

/// Each `...Left` is followed by the keys of the top, right and bottom edges.
enum ImageAreas : uint32_t {
    kFrameWidth = 0x800802b,
    kFrameHeight = 0x800802c,
    kImageAreaCount = 0x800802d,
    kOpticalBlackAreaCount = 0x800802e,
    kAvailableAreaCount = 0x800802f,
    kImageArea = 0x8008030,
    // The edges take 0x8008031 to 0x8008034, and the optical black area's left edge follows at
    // 0x8008035. No key may be put in between.
    kImageAreaLeft = 0x8008031,
    kOpticalBlackAreaLeft = 0x8008035,
    kAvailableArea = 0x8008039,
    kAvailableAreaLeft = 0x800803a,
    kOpticalBlackArea = 0x800803e,
};

// These keys are all above 0xFFFF, the largest TIFF tag, so tags and keys can share one parameter
// without clashing.
enum PrivateRecords : uint32_t {
    kThumbnailWord12 = 0x40001,
    kThumbnailWord14 = 0x40002,
    kThumbnailData = 0x40003,
    kOctpLong12 = 0x40004,
    kOcdtCount = 0x40005,
    kOcdtLong12 = 0x40006,
    kOcdtLong20 = 0x40007,
    kOrfbBytes12 = 0x40008,
    kOrfbBytes28 = 0x40009,
    kOrfbBytes44 = 0x4000a,
    kOrmiLong8 = 0x4000b,
    kOrokLong8 = 0x4000c,
    kThumbnailLength = 0x4000d,
    kThumbnailWord20 = 0x4000e,
    kOtboCount = 0x4000f,
    kOtboEntry = 0x40010,
    kOtboEntryLong0 = 0x40011,
    kOtboEntryQuad4 = 0x40012,
    kOtboEntryQuad12 = 0x40013,
    kOrcvText = 0x40014,
    kOrcmText8 = 0x40015,
    kOrcmText24 = 0x40016,
    kOrcmText32 = 0x40017,
    kOrcmWord48 = 0x40018,
    kOrcmByte50 = 0x40019,
};

}  // namespace pav::property
