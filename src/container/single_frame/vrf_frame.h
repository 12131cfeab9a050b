#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "container/single_frame/camera_records.h"
#include "container/single_frame/develop_records.h"
#include "container/single_frame/dpx_frame.h"
#include "container/single_frame/shot_records.h"

namespace pav {

/// One of the file's seven metadata blocks, uninterpreted.
struct PavMetadataBlock {
    std::array<uint8_t, 1920> bytes;
};

/// Always all zero.
struct _PavMt1MetadataBlock7ForDS {
    std::array<uint8_t, 1924> bytes;
};

/// A single-frame raw file: a DPX file with the camera's metadata in its user-defined area.
///
/// A getter gives a whole record or null. It gives null when the file is not of this format, when the block
/// that holds the record has an unknown version, or when the file ends before the record's last named field.
class PavVRFFrame : public PavDPXFrame {
public:
    /// What `GetFormatId` gives for a file that ends before the format byte's place.
    static constexpr uint8_t kNoFormatId = 255;

    /// Null when `buffer` is null, is not a DPX file, or says that its image data starts past its end.
    /// Nothing is copied: the buffer must outlive the frame.
    static std::shared_ptr<PavVRFFrame> CreateFromMemory(const void* buffer, uint32_t size);

    /// These two are also null when they leave a needed field unset.
    std::shared_ptr<_PavMt1CaptureMetadata> GetCaptureMetadata() const;
    std::shared_ptr<_PavMt1PeripheralPixelInfo> GetPeripheralPixelInfo() const;

    std::shared_ptr<_PavMt1DeviceInfo> GetDeviceInfo() const;
    std::shared_ptr<_PavMt1DeviceInfo2> GetDeviceInfo2() const;
    std::shared_ptr<_PavMt1RelatedClipInfo> GetRelatedClipInfo() const;

    std::shared_ptr<_PavMt1LensMetadata> GetLensMetadata() const;
    std::shared_ptr<_PavMt1ProcessMetadata> GetProcessMetadata() const;
    std::shared_ptr<_PavMt1VFXMetadata> GetVFXMetadata() const;

    std::shared_ptr<_PavMt1IndividualWBGain> GetIndividualWBGain() const;
    std::shared_ptr<_PavMt1IndividualColorMatrix> GetIndividualColorMatrix() const;
    std::shared_ptr<_PavMt1WBGainShooting> GetWBGainShooting() const;

    /// A file has one of the two packets: the version of block 7 says which.
    std::shared_ptr<_PavMt1WhiteBlancePacket> GetWhiteBlancePacket() const;
    std::shared_ptr<_PavMt1WhiteBalancePacket2> GetWhiteBalancePacket2() const;
    std::shared_ptr<_PavMt1LensPacket> GetLensPacket() const;
    std::shared_ptr<_PavMt1RshdReg> GetRshdReg() const;

    /// The first is the lens ID. These and the next two getters test their own version byte but not the
    /// file's format. An absent value is 0.
    uint16_t GetBlock7Value1() const;
    uint16_t GetBlock7Value2() const;
    uint16_t GetBlock7Value3() const;
    std::shared_ptr<_PavMt1ClipMetadata> GetClipMetadata() const;
    std::shared_ptr<_PavMt1HighlightPriorityInfo> GetHighlightPriorityInfo() const;

    /// Block 1 to 7, whatever its version and the file's format; zeros follow where the file ends.
    std::shared_ptr<PavMetadataBlock> GetMetadataBlock(int32_t number) const;

    /// Null when the file ends before the place of block 7.
    std::shared_ptr<_PavMt1MetadataBlock7ForDS> GetMetadataBlock7ForDS() const;

    /// Whether the file has the camera maker's identification, format 0 and version 1.
    bool IsValidFormat() const;
    bool IsMetadataBlock1V1() const;
    bool IsMetadataBlock2V1() const;
    bool IsMetadataBlock4V1() const;
    bool IsMetadataBlock7V1or2() const;
    bool IsClipMetadataV1() const;
    bool IsHighlightPriorityInfoV1() const;
    static bool IsCaptureMetadataValid(const _PavMt1CaptureMetadata* record);
    static bool IsPeripheralPixelInfoValid(const _PavMt1PeripheralPixelInfo* record);

    uint8_t GetFormatId() const;

    /// The bytes at `offset` and after it. The first byte past the end of the file reads 0, later ones 0xFF.
    std::array<uint8_t, 2> ReadByteAt(uint64_t offset) const;

private:
    uint8_t VersionAt(uint64_t offset) const { return ReadByteAt(offset)[0]; }
    uint16_t ReadBlock7Value(uint64_t offset) const;

    template <class Record>
    std::shared_ptr<Record> ReadRecordIf(bool present, uint64_t offset) const {
        return present ? ReadRecord<Record>(offset) : nullptr;
    }
};

}  // namespace pav
