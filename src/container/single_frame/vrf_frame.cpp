/*
 * Reads a camera's metadata records out of a single-frame file at fixed offsets. The record
 * getters first check a version byte, most of them the file's format too, and then ReadRecordIf
 * reads the record or gives null. The version checks go through ReadByteAt, whose default of 0xFF
 * matches no accepted version, so a missing byte closes a getter just as an unknown version does.
 * The numbered blocks lie back to back, with the clip and highlight-priority records after them.
 */
#include "container/single_frame/vrf_frame.h"

#include <algorithm>

#include "container/util/wide_text.h"

namespace pav {
namespace {

constexpr int32_t kBlockCount = 7;

// Blocks are 1920 bytes each, so block 2 starts at 2147 + 1920 = 4067 and block 7 at 2147 + 6 *
// 1920 = 13667. The number must be at least 1, since `number - 1` is multiplied as an unsigned
// size and would wrap.
constexpr uint64_t BlockOffset(int32_t number) {
    return 2147 + sizeof(PavMetadataBlock) * (number - 1);
}

// Places in the file. A block's first byte is its version, as is that of each of the last two records.
constexpr uint64_t kUserIdentification = 2048;
constexpr uint64_t kFormatId = 2080;
constexpr uint64_t kFileVersion = 2081;
constexpr uint64_t kCapture = 2083;
constexpr uint64_t kPeripheralPixels = 2115;
// The first record read from a block starts two bytes in: 2149 in block 1, 4069 in block 2, 7909
// in block 4 and 13669 in block 7.
constexpr uint64_t kDevice = 2149;
constexpr uint64_t kDevice2 = 2405;
constexpr uint64_t kRelatedClip = 2661;
constexpr uint64_t kLens = 4069;
constexpr uint64_t kProcess = 4325;
constexpr uint64_t kVfx = 4581;
constexpr uint64_t kIndividualWbGain = 7909;
constexpr uint64_t kIndividualColorMatrix = 7931;
constexpr uint64_t kWbGainShooting = 7949;
constexpr uint64_t kWhiteBalancePacket = 13669;
constexpr uint64_t kLensPacket = 13923;
constexpr uint64_t kShadingRegisters = 14947;
constexpr uint64_t kBlock7Value1 = 15471;
constexpr uint64_t kBlock7Value2 = 15473;
constexpr uint64_t kBlock7Value3 = 15475;
// Block 7 ends here: 13667 + 1920 = 15587.
constexpr uint64_t kClip = 15587;
constexpr uint64_t kHighlightPriority = 15715;

// A field is unset when all its bits are set.
constexpr uint8_t kUnsetNibble = 0xF;
constexpr uint8_t kUnsetByte = 0xFF;
constexpr uint16_t kUnsetSize = 0xFFFF;

}  // namespace

std::shared_ptr<PavVRFFrame> PavVRFFrame::CreateFromMemory(const void* buffer, uint32_t size) {
    auto frame = std::make_shared<PavVRFFrame>();
    if (!frame->Open(std::make_shared<CUMemoryStream>(buffer, size))) return nullptr;
    const auto fileInfo = frame->GetFileInfo();
    // IsValidFormat is not asked here, so a DPX file of another kind still gives a frame, whose
    // format-checked getters return null. An offset equal to `size` passes, and so does a frame
    // without file info.
    return fileInfo && fileInfo->imageDataOffset > size ? nullptr : frame;
}

std::shared_ptr<_PavMt1CaptureMetadata> PavVRFFrame::GetCaptureMetadata() const {
    const auto record = ReadRecordIf<_PavMt1CaptureMetadata>(IsValidFormat(), kCapture);
    return IsCaptureMetadataValid(record.get()) ? record : nullptr;
}

std::shared_ptr<_PavMt1PeripheralPixelInfo> PavVRFFrame::GetPeripheralPixelInfo() const {
    const auto record = ReadRecordIf<_PavMt1PeripheralPixelInfo>(IsValidFormat(), kPeripheralPixels);
    return IsPeripheralPixelInfoValid(record.get()) ? record : nullptr;
}

std::shared_ptr<_PavMt1DeviceInfo> PavVRFFrame::GetDeviceInfo() const {
    return ReadRecordIf<_PavMt1DeviceInfo>(IsValidFormat() && IsMetadataBlock1V1(), kDevice);
}

std::shared_ptr<_PavMt1DeviceInfo2> PavVRFFrame::GetDeviceInfo2() const {
    return ReadRecordIf<_PavMt1DeviceInfo2>(IsValidFormat() && IsMetadataBlock1V1(), kDevice2);
}

std::shared_ptr<_PavMt1RelatedClipInfo> PavVRFFrame::GetRelatedClipInfo() const {
    return ReadRecordIf<_PavMt1RelatedClipInfo>(IsValidFormat() && IsMetadataBlock1V1(), kRelatedClip);
}

// The version of block 2 covers the lens, process and VFX records, as 4069, 4325 and 4581 all lie
// within its bytes 4067 to 5986.
std::shared_ptr<_PavMt1LensMetadata> PavVRFFrame::GetLensMetadata() const {
    return ReadRecordIf<_PavMt1LensMetadata>(IsValidFormat() && IsMetadataBlock2V1(), kLens);
}

std::shared_ptr<_PavMt1ProcessMetadata> PavVRFFrame::GetProcessMetadata() const {
    return ReadRecordIf<_PavMt1ProcessMetadata>(IsValidFormat() && IsMetadataBlock2V1(), kProcess);
}

std::shared_ptr<_PavMt1VFXMetadata> PavVRFFrame::GetVFXMetadata() const {
    return ReadRecordIf<_PavMt1VFXMetadata>(IsValidFormat() && IsMetadataBlock2V1(), kVfx);
}

std::shared_ptr<_PavMt1IndividualWBGain> PavVRFFrame::GetIndividualWBGain() const {
    return ReadRecordIf<_PavMt1IndividualWBGain>(IsValidFormat() && IsMetadataBlock4V1(), kIndividualWbGain);
}

std::shared_ptr<_PavMt1IndividualColorMatrix> PavVRFFrame::GetIndividualColorMatrix() const {
    const bool present = IsValidFormat() && IsMetadataBlock4V1();
    return ReadRecordIf<_PavMt1IndividualColorMatrix>(present, kIndividualColorMatrix);
}

std::shared_ptr<_PavMt1WBGainShooting> PavVRFFrame::GetWBGainShooting() const {
    return ReadRecordIf<_PavMt1WBGainShooting>(IsValidFormat() && IsMetadataBlock4V1(), kWbGainShooting);
}

// This and GetWhiteBalancePacket2 read the same place, 13669, as different layouts. The block's
// version picks one, so at most one of them gives a record.
std::shared_ptr<_PavMt1WhiteBlancePacket> PavVRFFrame::GetWhiteBlancePacket() const {
    const bool present = IsValidFormat() && VersionAt(BlockOffset(7)) == 1;
    return ReadRecordIf<_PavMt1WhiteBlancePacket>(present, kWhiteBalancePacket);
}

std::shared_ptr<_PavMt1WhiteBalancePacket2> PavVRFFrame::GetWhiteBalancePacket2() const {
    const bool present = IsValidFormat() && VersionAt(BlockOffset(7)) == 2;
    return ReadRecordIf<_PavMt1WhiteBalancePacket2>(present, kWhiteBalancePacket);
}

std::shared_ptr<_PavMt1LensPacket> PavVRFFrame::GetLensPacket() const {
    return ReadRecordIf<_PavMt1LensPacket>(IsValidFormat() && IsMetadataBlock7V1or2(), kLensPacket);
}

std::shared_ptr<_PavMt1RshdReg> PavVRFFrame::GetRshdReg() const {
    return ReadRecordIf<_PavMt1RshdReg>(IsValidFormat() && IsMetadataBlock7V1or2(), kShadingRegisters);
}

uint16_t PavVRFFrame::GetBlock7Value1() const {
    return ReadBlock7Value(kBlock7Value1);
}

uint16_t PavVRFFrame::GetBlock7Value2() const {
    return ReadBlock7Value(kBlock7Value2);
}

uint16_t PavVRFFrame::GetBlock7Value3() const {
    return ReadBlock7Value(kBlock7Value3);
}

uint16_t PavVRFFrame::ReadBlock7Value(uint64_t offset) const {
    // The caller gets this 0 when block 7 has neither accepted version, so it cannot be told from
    // a stored 0.
    uint16_t value = 0;
    if (IsMetadataBlock7V1or2()) FieldsAt(offset).Read(value);
    return value;
}

std::shared_ptr<_PavMt1ClipMetadata> PavVRFFrame::GetClipMetadata() const {
    return ReadRecordIf<_PavMt1ClipMetadata>(IsClipMetadataV1(), kClip);
}

// The record lies outside the seven blocks and carries its own version at 15715; `versionPair`
// takes in that same byte again.
std::shared_ptr<_PavMt1HighlightPriorityInfo> PavVRFFrame::GetHighlightPriorityInfo() const {
    return ReadRecordIf<_PavMt1HighlightPriorityInfo>(IsHighlightPriorityInfoV1(), kHighlightPriority);
}

std::shared_ptr<PavMetadataBlock> PavVRFFrame::GetMetadataBlock(int32_t number) const {
    if (number < 1 || number > kBlockCount) return nullptr;
    // make_shared zeroes the bytes, so a file that ends inside the block leaves zeros after its
    // last byte.
    auto block = std::make_shared<PavMetadataBlock>();
    FieldReader in = FieldsAt(BlockOffset(number));
    in.ReadTail(block->bytes);
    return in.Ok() ? block : nullptr;
}

std::shared_ptr<_PavMt1MetadataBlock7ForDS> PavVRFFrame::GetMetadataBlock7ForDS() const {
    // Only the place is tested and no byte is read: a file of exactly 13667 bytes gives a zeroed
    // record here but null from GetMetadataBlock(7).
    return FieldsAt(BlockOffset(7)).Ok() ? std::make_shared<_PavMt1MetadataBlock7ForDS>() : nullptr;
}

bool PavVRFFrame::IsValidFormat() const {
    // The braces zero the extra 33rd character, which ends the text when all 32 bytes in the file
    // are used.
    FixedText<32> identification{};
    FieldReader in = FieldsAt(kUserIdentification);
    in.Read(identification);
    // Not through CUString, which would make a lack of memory look like a file of another format.
    return in.Ok() && EqualIgnoringCase(WidenUtf8(identification.Text()), u"ORSAN_RAW") &&
           GetFormatId() == 0 && VersionAt(kFileVersion) == 1;
}

bool PavVRFFrame::IsMetadataBlock1V1() const {
    return VersionAt(BlockOffset(1)) == 1;
}

bool PavVRFFrame::IsMetadataBlock2V1() const {
    return VersionAt(BlockOffset(2)) == 1;
}

bool PavVRFFrame::IsMetadataBlock4V1() const {
    return VersionAt(BlockOffset(4)) == 1;
}

bool PavVRFFrame::IsMetadataBlock7V1or2() const {
    const uint8_t version = VersionAt(BlockOffset(7));
    return version == 1 || version == 2;
}

bool PavVRFFrame::IsClipMetadataV1() const {
    return VersionAt(kClip) == 1;
}

bool PavVRFFrame::IsHighlightPriorityInfoV1() const {
    return VersionAt(kHighlightPriority) == 1;
}

bool PavVRFFrame::IsCaptureMetadataValid(const _PavMt1CaptureMetadata* record) {
    if (record == nullptr) return false;
    // 0xFFFF is the largest 16-bit value, so the maximum equals it exactly when at least one of
    // the four sizes is unset.
    const uint16_t largestSize =
        std::max({record->imageHeight, record->imageWidth, record->frameHeight, record->frameWidth});
    return record->CfaPattern() != kUnsetNibble && record->cfaCode >> 4 != kUnsetNibble &&
           record->byte2084 != kUnsetByte && largestSize != kUnsetSize &&
           record->captureRate.bits != PackedFrameRate::kUnset &&
           record->frameRate.bits != PackedFrameRate::kUnset;
}

bool PavVRFFrame::IsPeripheralPixelInfoValid(const _PavMt1PeripheralPixelInfo* record) {
    // The left margin may be anything.
    return record != nullptr &&
           std::max({record->peripheralWidth, record->peripheralHeight, record->marginRight,
                     record->marginTop, record->marginBottom}) != _PavMt1PeripheralPixelInfo::kUnset;
}

uint8_t PavVRFFrame::GetFormatId() const {
    // Stays when the file ends before the offset; IsValidFormat then fails, because it needs 0.
    uint8_t formatId = kNoFormatId;
    FieldsAt(kFormatId).Read(formatId);
    return formatId;
}

std::array<uint8_t, 2> PavVRFFrame::ReadByteAt(uint64_t offset) const {
    std::array<uint8_t, 2> bytes = {kUnsetByte, kUnsetByte};
    // Read as two fields rather than one array, because an array must arrive whole: a file that
    // ends after the first byte still gives that byte.
    FieldsAt(offset).Read(bytes[0], bytes[1]);
    return bytes;
}

}  // namespace pav
