// The header's getters for the timed packs. Offsets count from the start of the pack or of the tag's data.

#include <algorithm>
#include <array>
#include <span>
#include <tuple>

#include "container/movie/img_processing_set_impl.h"
#include "container/movie/record_reader.h"

namespace pav {
namespace {

constexpr uint32_t kDevelopParamsTag = 160;
constexpr uint32_t kWhiteBalancePacketTag = 16385;
constexpr uint32_t kLensPacketTag = 16405;
constexpr uint32_t kWhiteBalancePacket2Tag = 0x10008;

constexpr uint32_t kMinWhiteBalancePacket2Size = 168;
// The value takes bytes 1022 and 1023, so only a packet of at least 1024 bytes has it.
constexpr uint32_t kDistortionReferenceOffset = 1022;

// For values that are still raw bytes in the camera's little-endian order. The cursor reads the
// bytes that `value` owns, so `value` has to live until the record is filled; that is why the
// getters keep it in a local or pass it on within one expression.
ByteCursor LittleEndianBytes(const QuorVAR& value) {
    return ByteCursor(value.Bytes(), std::endian::little);
}

// A pack whose record starts with the pack's version.
template <class Record, class Fill>
std::shared_ptr<Record> ReadPack(const QuorVAR& pack, Fill fill) {
    // The version is read before `fill` runs, so a pack that ends before it gives null whatever
    // `fill` asks for. An absent pack arrives as an empty value without bytes and gives null the
    // same way.
    return ReadRecord<Record>(LittleEndianBytes(pack), [fill](RecordReader& from, Record& record) {
        from.At(8, record.version);
        fill(from, record);
    });
}

// The offset of an element in an array of u16.
constexpr uint32_t Element(uint32_t index) {
    // `RecordReader::At` counts in bytes: element 39 starts at byte 78 and element 343 at byte
    // 686.
    return index * sizeof(uint16_t);
}

// Bits 0 to 5 of the first byte hold the minutes, bit 6 the sign, and bit 7 is ignored. 0x5E with
// hours 5 gives sign -1, 5 hours and 30 minutes; 0x3F with hours 0xFF gives zeros throughout.
// Hours and minutes are tested for unknown separately, so one may be kept while the other becomes
// 0.
void SetTimeZone(uint8_t signAndMinutes, uint8_t hours, _PavXsdDateAndTime& time) {
    constexpr uint8_t kWestBit = 0x40;
    constexpr uint8_t kMinuteBits = 0x3F;  // All set, like the hours: unknown.
    constexpr uint8_t kUnknownHours = 0xFF;
    const uint8_t minutes = signAndMinutes & kMinuteBits;
    // The sign is -1 or 0, never 1, so it can't be used as a factor for the hours.
    time.timeZoneSign = (signAndMinutes & kWestBit) != 0 ? -1 : 0;
    time.timeZoneHours = hours == kUnknownHours ? 0 : hours;
    time.timeZoneMinutes = minutes == kMinuteBits ? 0 : minutes;
}

}  // namespace

// Without timed metadata the value stays empty. The result of `GetPack` is not looked at, because
// an empty value already makes the getters return null.
QuorVAR OskImgProcessingSet::Impl::Pack(pack::Id id) const {
    QuorVAR value;
    if (timed) timed->GetPack(id, value);
    return value;
}

// The pack id goes where the other readers take a box type. Callers must check the element type of
// the result, which also sorts out the empty value left when there is no timed metadata.
QuorVAR OskImgProcessingSet::Impl::PackTag(pack::Id id, uint32_t tag) const {
    QuorVAR value;
    if (timed) timed->GetValue(tag, value, id);
    return value;
}

// Decides which of the two white balance packet getters may answer; at most one of them returns a
// record. A version that can't be read counts as the first layout.
bool OskImgProcessingSet::Impl::HasSecondLayout() const {
    uint16_t version = 0;
    return timed && timed->GetWBPackVersion(version) && version >= pack::kSecondLayoutVersion;
}

std::shared_ptr<tagPAV_IMG_PROCESSING_PACK> OskImgProcessingSet::GetImgProcessingPack() const {
    return ReadPack<tagPAV_IMG_PROCESSING_PACK>(impl_->Pack(pack::kImgProcessing), [](auto& from, auto& to) {
        // `RecordReader` takes as many bytes as the destination's type has, so the gains go
        // through 16-bit locals and are converted when they are assigned to the record.
        std::array<uint16_t, 4> referenceGains{};
        uint16_t rawR = 0, rawB = 0, denR = 0, denB = 0;
        from.At(16, to.words16, to.byte26);
        from.At(28, to.gammaCode, to.colorSpaceCode);
        from.At(32, to.words32);
        from.At(52, to.words52);
        // Eight values of two bytes fill bytes 80 to 95: `denR` comes from byte 84 and the
        // reference gains start at byte 88.
        from.At(80, rawR, rawB, denR, denB, referenceGains);
        from.At(128, to.colorMatrix);
        from.At(176, to.byte176, to.byte177);
        from.At(180, to.bytes180);
        std::tie(to.rawR, to.rawB, to.denR, to.denB) = std::tie(rawR, rawB, denR, denB);
        std::ranges::copy(referenceGains, to.referenceGains.begin());
    });
}

// Ratios are handed over as stored numerators and denominators. A zero denominator is not filtered
// out, so a caller has to test for it before dividing.
std::shared_ptr<tagPAV_EXPOSURE_PACK> OskImgProcessingSet::GetExposurePack() const {
    return ReadPack<tagPAV_EXPOSURE_PACK>(impl_->Pack(pack::kExposure), [](auto& from, auto& to) {
        from.At(12, to.aperture, to.shutter);
        from.At(20, to.isoNumerator, to.isoDenominator);
        from.At(28, to.filterNumerator, to.filterDenominator);
        from.At(32, to.dynamicRangeCode);
        from.At(36, to.apertureKind, to.shutterKind, to.isoKind, to.filterKind);
    });
}

std::shared_ptr<tagPAV_WHITEBALANCE_PACK> OskImgProcessingSet::GetWhiteBalancePack() const {
    return ReadPack<tagPAV_WHITEBALANCE_PACK>(impl_->Pack(pack::kWhiteBalance), [](auto& from, auto& to) {
        // The fields follow each other without gaps, so the place of each depends on the width of
        // those before it. Changing the type of `mode` in the record would shift all the others.
        from.At(12, to.mode, to.preset, to.adjustment, to.tint, to.colorTemperature);
    });
}

std::shared_ptr<tagPAV_BINARYGROUP_PACK_T> OskImgProcessingSet::GetBinaryGroupPack() const {
    return ReadPack<tagPAV_BINARYGROUP_PACK_T>(impl_->Pack(pack::kBinaryGroup),
                                               [](auto& from, auto& to) { from.At(12, to.userBits); });
}

std::shared_ptr<tagPAV_FOCUS_PACK> OskImgProcessingSet::GetFocusPack() const {
    return ReadPack<tagPAV_FOCUS_PACK>(impl_->Pack(pack::kFocus),
                                       [](auto& from, auto& to) { from.At(12, to.focus); });
}

std::shared_ptr<tagPAV_ZOOM_PACK> OskImgProcessingSet::GetZoomPack() const {
    return ReadPack<tagPAV_ZOOM_PACK>(impl_->Pack(pack::kZoom), [](auto& from, auto& to) {
        from.At(12, to.focalNumerator, to.focalDenominator);
        from.At(16, to.word16, to.word18);
        from.At(20, to.scaleNumerator, to.scaleDenominator);
    });
}

std::shared_ptr<tagPAV_MENU_SETTING_PACK> OskImgProcessingSet::GetMenuSettingPack() const {
    return ReadPack<tagPAV_MENU_SETTING_PACK>(impl_->Pack(pack::kMenuSetting), [](auto& from, auto& to) {
        from.At(20, to.bytes20, to.byte25, to.byte26);
        from.At(28, to.byte28, to.byte29, to.byte30, to.byte31, to.byte32);
        from.At(96, to.byte96);
        from.At(100, to.byte100, to.byte101);
    });
}

std::shared_ptr<CPavXsdDateAndTime> OskImgProcessingSet::GetDateAndTime() const {
    const QuorVAR value = impl_->Pack(pack::kDateAndTime);
    // This record takes no version, so it is read with `ReadRecord` directly instead of through
    // `ReadPack`.
    return ReadRecord<CPavXsdDateAndTime>(LittleEndianBytes(value), [](auto& from, auto& to) {
        uint8_t signAndMinutes = 0, hours = 0;
        from.At(12, signAndMinutes, hours);
        from.At(14, to.year, to.month, to.day, to.hour, to.minute, to.second);
        // The two zone bytes are packed and have markers for unknown, so they are decoded from
        // locals rather than read straight into the record.
        SetTimeZone(signAndMinutes, hours, to);
    });
}

std::shared_ptr<ZUL_RSHDW_REG_DATA_T> OskImgProcessingSet::GetRshdwRegData() const {
    const QuorVAR value = impl_->Pack(pack::kShadingRegisters);
    return ReadRecord<ZUL_RSHDW_REG_DATA_T>(LittleEndianBytes(value), [](auto& from, auto& to) {
        // The data is read from byte 0 on, with no version taken from byte 8 as in `ReadPack`.
        from.At(0, to.firstWord, to.parameters);
        from.At(40, to.table);
    });
}

std::shared_ptr<tagZUL_WB_PACKET_DATA_T> OskImgProcessingSet::GetWBPacketData() const {
    if (impl_->HasSecondLayout()) return nullptr;
    const QuorVAR value = impl_->PackTag(pack::kWhiteBalancePacket, kWhiteBalancePacketTag);
    // Offsets below count 16-bit elements, so an array of any other type would be read at the
    // wrong places. An absent tag also ends here.
    if (!value.IsArrayOf(QuorType::kU16)) return nullptr;
    // A u16 array is already in host order, hence `Elements()`; reading it as little-endian would
    // swap it a second time on a big-endian host.
    return ReadRecord<tagZUL_WB_PACKET_DATA_T>(value.Elements(), [](auto& from, auto& to) {
        from.At(Element(1), to.measuredPoints);
        from.At(Element(39), to.hueTerms, to.saturation);
        from.At(Element(45), to.chromaGains, to.afterChroma);
        from.At(Element(85), to.shotGains);
        from.At(Element(343), to.blackLevels);
    });
}

std::shared_ptr<tagZUL_WB_PACKET_DATA2_T> OskImgProcessingSet::GetWBPacketData2() const {
    if (!impl_->HasSecondLayout()) return nullptr;
    const QuorVAR value = impl_->PackTag(pack::kWhiteBalancePacket, kWhiteBalancePacket2Tag);
    // For a u8 array the count is the size in bytes. A packet of 167 bytes is refused before any
    // field is read.
    if (!value.IsArrayOf(QuorType::kU8) || value.GetCount() < kMinWhiteBalancePacket2Size) return nullptr;
    // The tag is typed as single bytes, so nobody has put its multi-byte fields into host order
    // yet and the order must be given here.
    return ReadRecord<tagZUL_WB_PACKET_DATA2_T>(LittleEndianBytes(value), [](auto& from, auto& to) {
        from.At(0, to.shotGainR, to.shotGainB, to.levelR, to.levelB, to.levelG, to.offset);
        from.At(16, to.measuredPoints, to.blackLevels);
        from.At(80, to.referenceGainsR, to.referenceGainsB);
        from.At(124, to.colorMatrix);
    });
}

std::shared_ptr<ZUL_LENS_PACKET_DATA_T> OskImgProcessingSet::GetLensPacketData() const {
    const QuorVAR value = impl_->PackTag(pack::kLensPacket, kLensPacketTag);
    if (!value.IsArrayOf(QuorType::kU8)) return nullptr;
    // Capturing `value` by reference works because `ReadRecord` calls the lambda before it
    // returns.
    return ReadRecord<ZUL_LENS_PACKET_DATA_T>(LittleEndianBytes(value), [&value](auto& from, auto& to) {
        // Gathers scattered runs of the packet into one dense array of 401 values. The indexes
        // must stay contiguous across the calls below, while the byte offsets have gaps.
        const std::span<uint16_t> values(to.values);
        from.At(4, values.subspan(0, 3));
        from.At(16, values.subspan(3, 3));
        from.At(32, values[6]);
        // These 42 values take bytes 38 to 121 and become `values[7]` to `values[48]`; the next
        // run starts at index 49 but only at byte 128.
        from.At(38, values.subspan(7, 42));
        from.At(128, values.subspan(49, 348));
        from.At(970, values[397]);
        from.At(974, values[398]);
        from.At(984, values[399]);
        // A shorter packet ends before this last value, which then stays 0.
        if (value.GetCount() >= kDistortionReferenceOffset + sizeof(uint16_t)) {
            // Without the size check, reading beyond a shorter packet would fail the reader and
            // lose the whole record, not just this value.
            from.At(kDistortionReferenceOffset, values[400]);
        }
    });
}

std::shared_ptr<ZUL_DEVELOP_PARAM_DATA_T> OskImgProcessingSet::GetDevelopParamData() const {
    const QuorVAR value = impl_->PackTag(pack::kDevelopParams, kDevelopParamsTag);
    if (!value.IsArrayOf(QuorType::kU16)) return nullptr;
    // Only one field is taken: element 9, which starts at byte 18 of the array.
    return ReadRecord<ZUL_DEVELOP_PARAM_DATA_T>(
        value.Elements(), [](auto& from, auto& to) { from.At(Element(9), to.colorTemperature); });
}

}  // namespace pav
