#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "container/movie/header_records.h"
#include "container/records/lens_packet.h"
#include "container/records/shading_registers.h"
#include "container/records/white_balance_packets.h"

namespace pav {

/// The header of a movie frame: a run of boxes with the codec parameters, the image areas, the camera's
/// metadata and the timed packs.
///
/// Nothing is copied, here or in the readers of the boxes: the buffer must outlive the set. A getter gives a
/// whole record or null, and 0 for an absent number. Getters may run on several threads at once.
class OskImgProcessingSet {
public:
    /// What `GetORCVByte` gives when the header does not say.
    static constexpr uint8_t kNoMetadataLevel = 255;

    OskImgProcessingSet();
    ~OskImgProcessingSet();

    /// Null when there are no bytes or one of the boxes it knows is broken.
    static std::shared_ptr<OskImgProcessingSet> Create(const void* buffer, uint32_t size);

    /// Walks the boxes up to the end or to one of size 0. `consumed` receives the bytes walked over.
    bool Parse(const void* buffer, uint32_t size, uint32_t* consumed = nullptr);

    /// From the sample entry or, without one, from a codec box that stands alone.
    std::shared_ptr<tagPAV_OMP1_T> GetOMP1() const;

    std::shared_ptr<tagPAV_IAD1_T> GetIAD1() const;

    /// The number of areas of a kind.
    int32_t GetIAD1Value(ImageAreaKind kind) const;
    std::shared_ptr<tagPAV_IMAGE_AREA> GetImageArea(ImageAreaKind kind, uint32_t index = 0) const;

    /// These read the uuid box or, only when the header has none, the OMT3 box that stands alone.
    std::shared_ptr<tagPAV_METADATA_IMG_PROCESSING> GetMetadataImgProcessing() const;
    uint32_t GetOMT3Value16() const;                      ///< the camera model
    uint16_t GetOMT3Tag1Element22() const;                ///< the lens ID
    uint16_t GetOMT3Tag1Element34() const;                ///< stands in for byte 101 of the menu settings
    uint16_t GetOMT3Tag4Element7() const;                 ///< the white-balance setting
    FrameRateFraction GetOMT3Tag52Pair1() const;          ///< the capture rate
    FrameRateFraction GetOMT3Tag52Pair2() const;          ///< the frame rate
    bool GetOMT3Text7(std::span<char, 30> text) const;    ///< the firmware version
    bool GetOMT3Text149(std::span<char, 80> text) const;  ///< like every text, cut to fit and terminated

    /// These read the uuid box only.
    bool GetModelName(std::span<char, 30> text) const;
    bool GetBodySerialNumber(std::span<char, 30> text) const;
    uint8_t GetORCVByte() const;  ///< the metadata level: 0 is full, 1 and 2 are partial

    /// Each reads the last pack of its kind.
    std::shared_ptr<tagPAV_IMG_PROCESSING_PACK> GetImgProcessingPack() const;
    std::shared_ptr<tagPAV_EXPOSURE_PACK> GetExposurePack() const;
    std::shared_ptr<tagPAV_WHITEBALANCE_PACK> GetWhiteBalancePack() const;
    std::shared_ptr<tagPAV_BINARYGROUP_PACK_T> GetBinaryGroupPack() const;
    std::shared_ptr<tagPAV_FOCUS_PACK> GetFocusPack() const;
    std::shared_ptr<tagPAV_ZOOM_PACK> GetZoomPack() const;
    std::shared_ptr<tagPAV_MENU_SETTING_PACK> GetMenuSettingPack() const;
    std::shared_ptr<CPavXsdDateAndTime> GetDateAndTime() const;

    /// The three words before the table are the pack's header: its size, its ID and its version words.
    std::shared_ptr<ZUL_RSHDW_REG_DATA_T> GetRshdwRegData() const;

    /// Each reads the first pack that has its tag. The version of the last white-balance packet decides which
    /// of the two layouts a frame has.
    std::shared_ptr<tagZUL_WB_PACKET_DATA_T> GetWBPacketData() const;
    std::shared_ptr<tagZUL_WB_PACKET_DATA2_T> GetWBPacketData2() const;
    std::shared_ptr<ZUL_LENS_PACKET_DATA_T> GetLensPacketData() const;
    std::shared_ptr<ZUL_DEVELOP_PARAM_DATA_T> GetDevelopParamData() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace pav
