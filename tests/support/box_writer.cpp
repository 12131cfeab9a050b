/*
 * Builds size-prefixed boxes, TIFF structures and packs as plain byte vectors. A box or pack
 * starts as a record with its first bytes left free; the seal function then goes back to offset 0
 * and fills in the total size and the identifier. The Make functions leave that room themselves,
 * while whoever calls a seal function directly must do so, because the header overwrites what is
 * there.
 */
#include "support/box_writer.h"

namespace pav::test {
namespace {

constexpr std::endian kLittle = std::endian::little;

Bytes StoredValue(const TiffTag& tag, std::endian order) {
    using enum TiffType;
    ByteWriter out(order);
    for (const uint32_t value : tag.values) {
        switch (tag.type) {
        case kByte:
        case kAscii:
        case kSByte:
        case kUndefined: out.U8(value); break;
        case kShort:
        case kSShort: out.U16(value); break;
        default: out.U32(value); break;
        }
    }
    return out.Done();
}

}  // namespace

Bytes Join(std::initializer_list<Bytes> parts) {
    ByteWriter out;
    for (const Bytes& part : parts) out.Raw(part);
    return out.Done();
}

Bytes MakeBox(std::string_view type, const Bytes& payload) {
    return SealBox(type, ByteWriter().At(8).Raw(payload));
}

Bytes SealBox(std::string_view type, const ByteWriter& record) {
    const Bytes bytes = record.Done();
    return ByteWriter().Raw(bytes).At(0).U32(bytes.size()).Text(type, 4).Done();
}

Bytes MakeMetadataBox(const Bytes& children) {
    return SealBox("uuid", ByteWriter().At(8).U64(0x85C0B687820F11E0).U64(0x8111F4CE462B6A48).Raw(children));
}

TiffTag TextTag(uint16_t tag, std::string_view text) {
    const Bytes characters = ByteWriter().Text(text).U8(0).Done();
    return {tag, TiffType::kAscii, {characters.begin(), characters.end()}};
}

Bytes MakeTiff(const std::vector<TiffTag>& tags, std::endian order) {
    ByteWriter out(order);
    out.Text(order == kLittle ? "II" : "MM").U16(42).U32(8).U16(tags.size());
    size_t entry = out.Position();
    // Values start after the entries and a four-byte link to a next directory, which stays zero.
    // With two tags, the entries begin at 10 and the values at 10 + 24 + 4 = 38.
    size_t end = entry + 12 * tags.size() + 4;
    for (const TiffTag& tag : tags) {
        const bool rational = tag.type == TiffType::kRational || tag.type == TiffType::kSRational;
        const Bytes value = StoredValue(tag, order);
        out.At(entry).U16(tag.tag).U16(static_cast<uint16_t>(tag.type));
        out.U32(tag.values.size() / (rational ? 2 : 1));
        // Up to four bytes sit in the entry itself; a longer value leaves only its offset there
        // and goes to the end.
        if (value.size() > 4) {
            out.U32(end).At(end);
            end += value.size();
        }
        out.Raw(value);
        entry += 12;
    }
    return out.At(end).Done();
}

// The header written here takes 10 bytes, so bytes 10 and 11 keep what the record held.
Bytes SealPack(uint32_t id, uint16_t version, const ByteWriter& record) {
    const Bytes bytes = record.Done();
    return ByteWriter(kLittle).Raw(bytes).At(0).U32(bytes.size()).U32(id).U16(version).Done();
}

Bytes MakePack(uint32_t id, uint16_t version, const Bytes& payload) {
    return SealPack(id, version, ByteWriter().At(12).Raw(payload));
}

Bytes MakeSubRecord(uint32_t tag, const Bytes& data) {
    return ByteWriter(kLittle).U32(8 + data.size()).U32(tag).Raw(data).Done();
}

Bytes MakeTiffSubRecord(const std::vector<TiffTag>& tags) {
    constexpr uint32_t kMakerNote = 37500;
    return MakeSubRecord(kMakerNote, MakeTiff(tags));
}

}  // namespace pav::test
