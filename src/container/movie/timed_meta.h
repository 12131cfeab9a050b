#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "container/movie/box.h"
#include "container/movie/quor_variant.h"
#include "container/movie/tiff_directory.h"

namespace pav {

/// The IDs of the packs that are read.
namespace pack {
enum Id : uint32_t {
    kDateAndTime = 1,
    kBinaryGroup = 2,
    kFocus = 3,
    kZoom = 4,
    kExposure = 5,
    kLensPacket = 0x10009,
    kShadingRegisters = 0x1000c,
    kDevelopParams = 0x1010007,
    kWhiteBalancePacket = 0x1010008,
    kWhiteBalance = 0x4000006,
    kMenuSetting = 0x4000007,
    kImgProcessing = 0x4010008,
};

/// From this version on, a white-balance packet has the second layout.
inline constexpr uint16_t kSecondLayoutVersion = 258;
}  // namespace pack

/// A pack of fixed fields, which the header's getters read. Everything in a pack is little-endian.
class OskTimedMetaPack {
public:
    virtual ~OskTimedMetaPack() = default;

    /// `available` runs from the pack to the end of the timed metadata.
    virtual bool Parse(ByteSpan available);

    /// A pack of fixed fields has no tags.
    virtual bool GetValue(uint32_t tag, QuorVAR& out, uint32_t boxType, const QuorVAR& query) const;

    uint32_t Id() const;
    uint16_t Version() const;  ///< 0 when the pack ends before it
    ByteSpan Bytes() const { return bytes_; }

private:
    ByteSpan bytes_;
};

/// A pack of sub-records, of which those that hold a TIFF structure are kept.
class OskIVUTimedMetaPack : public OskTimedMetaPack {
public:
    bool Parse(ByteSpan available) override;

    /// The answer of the first directory that has the tag.
    bool GetValue(uint32_t tag, QuorVAR& out, uint32_t boxType, const QuorVAR& query) const override;

private:
    std::vector<OskTIFFIDF> directories_;
};

/// A pack of sub-records that keeps the TIFF structures and, as blobs, all the others.
class OskIVUTimedMetaPack2 : public OskTimedMetaPack {
public:
    bool Parse(ByteSpan available) override;

    /// The tags of the TIFF sub-records are asked of the directories; any other gives its first blob's bytes.
    bool GetValue(uint32_t tag, QuorVAR& out, uint32_t boxType, const QuorVAR& query) const override;

private:
    struct OskBlobData {
        uint32_t tag;
        ByteSpan data;
    };

    std::vector<OskTIFFIDF> directories_;
    std::vector<OskBlobData> blobs_;
};

/// The settings that may change from frame to frame: a run of packs.
class OskTimedMeta {
public:
    /// The box whose payload this is.
    static constexpr uint32_t kType = FourCc("TMPL");

    bool Parse(ByteSpan payload);

    /// The last pack with this ID, header included, as an array of raw bytes.
    bool GetPack(uint32_t id, QuorVAR& out) const;

    /// The version of the last white-balance packet; false and 0 when there is none.
    bool GetWBPackVersion(uint16_t& version) const;

    /// A tag's whole value, from the first pack with this ID that has it.
    bool GetValue(uint32_t tag, QuorVAR& out, uint32_t id) const;

private:
    const OskTimedMetaPack* FindLast(uint32_t id) const;

    std::vector<std::unique_ptr<OskTimedMetaPack>> packs_;
};

}  // namespace pav
