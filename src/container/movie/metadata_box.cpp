/*
 * Sorts the children of the metadata box by type and looks up their values. Parse keeps a view of
 * each known child in `children_`, parsed tag directories in `directories_` and the OCDT children
 * in a list of their own; boxes nested in OROP land in the same map as the outer ones. GetValue
 * asks the directories first and then the fixed records described by the tables. Views point into
 * the parsed bytes, which must outlive the object.
 */
#include "container/movie/metadata_box.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "container/movie/box_field.h"
#include "container/movie/properties.h"

namespace pav {
namespace {

using namespace property;
using enum BoxField::Kind;

// Follows the box header and must match byte for byte, or Parse rejects the box.
constexpr std::array<uint8_t, 16> kIdentifier = {0x85, 0xC0, 0xB6, 0x87, 0x82, 0x0F, 0x11, 0xE0,
                                                 0x81, 0x11, 0xF4, 0xCE, 0x46, 0x2B, 0x6A, 0x48};

constexpr uint32_t kTHMB = FourCc("THMB");
constexpr uint32_t kOCTP = FourCc("OCTP");
constexpr uint32_t kOCDT = FourCc("OCDT");
constexpr uint32_t kOTBO = FourCc("OTBO");
constexpr uint32_t kOROP = FourCc("OROP");
constexpr uint32_t kORFB = FourCc("ORFB");
constexpr uint32_t kORMI = FourCc("ORMI");
constexpr uint32_t kOROK = FourCc("OROK");
constexpr uint32_t kORCM = FourCc("ORCM");

// clang-format off
constexpr uint32_t kThumbnailFixedSize = 24;
constexpr BoxField THMB_T[] = {
    {kThumbnailWord12, 12, kU16},
    {kThumbnailWord14, 14, kU16},
    {kThumbnailLength, 16, kU32},
    {kThumbnailWord20, 20, kU16},
};

constexpr uint32_t kOctpFixedSize = 20;
constexpr BoxField OCTP_T[] = {
    {kOctpLong12, 12, kU32},
    {kOcdtCount,  16, kU32},
};

// The size of a whole OCDT box, its header included; a child of another size is not accepted as an
// entry.
constexpr uint32_t kOcdtSize = 24;
constexpr BoxField OCDT_T[] = {
    {kOcdtLong12, 12, kU32},
    {kOcdtLong20, 20, kU32},
};

constexpr uint32_t kOtboFixedSize = 12;
constexpr BoxField OTBO_T[] = {{kOtboCount, 8, kU32}};

constexpr uint32_t kOtboEntrySize = 20;
// These offsets count from the start of an entry, not of the box. The fields fill it without gaps:
// 4 + 8 + 8 = 20.
constexpr BoxField kOtboEntryFields[] = {
    {kOtboEntryLong0,   0, kU32},
    {kOtboEntryQuad4,   4, kU64},
    {kOtboEntryQuad12, 12, kU64},
};

constexpr BoxField ORCV_T[] = {{kOrcvText, 8, kBytes, 30}};
constexpr BoxField ORMI_T[] = {{kOrmiLong8, 8, kU32}};
constexpr BoxField OROK_T[] = {{kOrokLong8, 8, kU32}};

constexpr BoxField ORFB_T[] = {
    {kOrfbBytes12, 12, kBytes, 16},
    {kOrfbBytes28, 28, kBytes, 16},
    {kOrfbBytes44, 44, kBytes, 16},
};

constexpr BoxField ORCM_T[] = {
    {kOrcmText8,   8, kText, 16},
    {kOrcmText24, 24, kText, 8},
    {kOrcmText32, 32, kText, 16},
    {kOrcmWord48, 48, kU16},
    {kOrcmByte50, 50, kU8},
};

// Ties a child's type to its fields and to the least size it must have before they are read.
struct Record {
    uint32_t type;
    uint32_t fixedSize;
    std::span<const BoxField> fields;
};

// Each size must reach the end of the last field in its table: ORCV needs 8 + 30 = 38, ORFB 44 +
// 16 = 60 and ORCM 50 + 1 = 51.
constexpr Record kRecords[] = {
    {kTHMB,                      kThumbnailFixedSize, THMB_T},
    {kOCTP,                      kOctpFixedSize,      OCTP_T},
    {kOTBO,                      kOtboFixedSize,      OTBO_T},
    {OskOrsanMetadataBox::kORCV, 38,                  ORCV_T},
    {kORFB,                      60,                  ORFB_T},
    {kORMI,                      12,                  ORMI_T},
    {kOROK,                      12,                  OROK_T},
    {kORCM,                      51,                  ORCM_T},
};
// clang-format on

// What follows a fixed part that announces its length; null when the box does not hold it all.
ByteSpan Tail(ByteSpan box, uint32_t fixedSize, uint64_t length) {
    ByteCursor cursor(box);
    // An announced length of zero is not a failure, so callers test the pointer rather than the
    // size.
    return cursor.Skip(fixedSize) ? cursor.Take(length) : ByteSpan{};
}

ByteSpan ThumbnailData(ByteSpan box) {
    return Tail(box, kThumbnailFixedSize, BoxNumber(THMB_T, kThumbnailLength, box));
}

ByteSpan OtboEntries(ByteSpan box) {
    // Multiplied in 64 bits, because the count is read from the file: 268435456 entries need
    // 5368709120 bytes, which 32 bits would wrap to a much smaller length that might seem to fit.
    return Tail(box, kOtboFixedSize, uint64_t{kOtboEntrySize} * BoxNumber(OTBO_T, kOtboCount, box));
}

// A request for the whole entry gives its 20 bytes with the three numbers in host byte order. They
// are copied one after the other, since a struct of a 32-bit and two 64-bit numbers would usually
// have padding after the first.
bool GetOtboEntryValue(ByteSpan entry, uint32_t tag, QuorVAR& out) {
    if (tag != kOtboEntry || entry.empty()) return ReadBoxField(kOtboEntryFields, tag, entry, out);
    ByteCursor cursor(entry);
    const auto first = cursor.Read<uint32_t>();
    const std::array others = {cursor.Read<uint64_t>(), cursor.Read<uint64_t>()};
    std::array<uint8_t, kOtboEntrySize> converted{};
    std::memcpy(converted.data(), &first, sizeof first);
    std::memcpy(converted.data() + sizeof first, others.data(), sizeof others);
    out.SetArray(converted, 1, QuorType::kU8);
    return true;
}

// A null pointer means absent, while an empty range inside a box still counts as found.
bool SetBytes(ByteSpan bytes, QuorType elementType, QuorVAR& out) {
    out.SetArray(bytes, 1, elementType);
    return bytes.data() != nullptr;
}

}  // namespace

bool OskOrsanMetadataBox::Parse(ByteSpan box) {
    if (box.empty()) return false;
    ByteCursor cursor(box);
    // The wrapping box is optional: with any other type in front, the bytes are taken as a bare
    // run of children, and no identifier is expected.
    if (ReadBoxHeader(box).type == kType) {
        cursor.Skip(kBoxHeaderSize);
        if (!std::ranges::equal(cursor.Take(kIdentifier.size()), kIdentifier)) return false;
    }
    return ForEachBox(cursor.Take(cursor.Remaining()),
                      [this](uint32_t type, ByteSpan child) { return ParseChild(type, child); });
}

bool OskOrsanMetadataBox::ParseChild(uint32_t type, ByteSpan child) {
    // Tested before the switch because several types pass as OMT boxes and share one path.
    if (OskOMTBox::IsOMT(type)) return ParseOMTBoxes(type, child);
    switch (type) {
    case kOCTP: return ParseOCTPAndOCDT(child);
    case kOROP: return ParseORFBAndORMIAndOROKAndORCM(child);
    case kORCV: children_[type] = child; break;
    // A table whose count runs past its box is stored as an empty view: its values are absent, but
    // the rest of the metadata stays readable. The thumbnail below is treated alike.
    case kOTBO: children_[type] = OtboEntries(child).data() != nullptr ? child : ByteSpan{}; break;
    case kTHMB: children_[type] = ThumbnailData(child).data() != nullptr ? child : ByteSpan{}; break;
    default: break;
    }
    return true;
}

bool OskOrsanMetadataBox::ParseOCTPAndOCDT(ByteSpan box) {
    if (box.size() < kOctpFixedSize) return false;
    children_[kOCTP] = box;
    // A later OCTP box replaces the entries of an earlier one instead of adding to them.
    ocdtEntries_.clear();

    ByteSpan rest = box.subspan(kOctpFixedSize);
    for (uint32_t left = BoxNumber(OCTP_T, kOcdtCount, box); left > 0; --left) {
        // Also bounds the loop: each round uses up at least a header, so a huge count ends with
        // the bytes.
        if (rest.size() < kBoxHeaderSize) return false;
        const BoxHeader child = ReadBoxHeader(rest);
        const bool whole = child.size >= kBoxHeaderSize && child.size <= rest.size();
        const bool isEntry = whole && child.type == kOCDT && child.size == kOcdtSize;
        // A child that is no valid entry still gets an empty place, so the index in a query keeps
        // matching the position in the file.
        ocdtEntries_.push_back(isEntry ? rest.first(kOcdtSize) : ByteSpan{});
        // After a size that can't be right, the next child can't be found. Emptying `rest` makes
        // the next round fail, but a bad last child is let through.
        rest = whole ? rest.subspan(child.size) : ByteSpan{};
    }
    return true;
}

bool OskOrsanMetadataBox::ParseORFBAndORMIAndOROKAndORCM(ByteSpan box) {
    return ForEachBox(box.subspan(kBoxHeaderSize), [this](uint32_t type, ByteSpan child) {
        if (type == kORFB || type == kORMI || type == kOROK || type == kORCM) children_[type] = child;
        return true;
    });
}

// A broken directory only loses its tags.
bool OskOrsanMetadataBox::ParseOMTBoxes(uint32_t type, ByteSpan box) {
    if (OskOMTBox parsed; parsed.Parse(box)) directories_[type] = parsed;
    // Kept even when the directory didn't parse, so the raw box can still be asked for.
    children_[type] = box;
    return true;
}

bool OskOrsanMetadataBox::GetValue(uint32_t tag, QuorVAR& out, uint32_t boxType, const QuorVAR& query) const {
    // The raw bytes are given only for OMT boxes, and only when the caller names the type.
    if (tag == kWholeBox) return OskOMTBox::IsOMT(boxType) && SetBytes(Child(boxType), QuorType::kEmpty, out);
    for (const auto& [type, directory] : directories_) {
        // For a named type its directory has the last word. With kAnyBox the search goes on to the
        // next directory and in the end to the fixed records.
        if (boxType == type) return directory.GetValue(tag, out, boxType, query);
        if (boxType == kAnyBox && directory.GetValue(tag, out, boxType, query)) return true;
    }
    return GetRecordValue(tag, out, boxType, query.Index());
}

bool OskOrsanMetadataBox::GetRecordValue(uint32_t tag, QuorVAR& out, uint32_t boxType, uint32_t index) const {
    const auto asks = [boxType](uint32_t type) { return boxType == kAnyBox || boxType == type; };
    for (const Record& record : kRecords) {
        const ByteSpan child = Child(record.type);
        // An absent child is an empty view, so this one test skips both missing and truncated
        // records.
        if (!asks(record.type) || child.size() < record.fixedSize) continue;
        if (ReadBoxField(record.fields, tag, child, out)) return true;
    }
    if (asks(kTHMB) && tag == kThumbnailData) {
        return SetBytes(ThumbnailData(Child(kTHMB)), QuorType::kU8, out);
    }
    // The query's index picks the OCDT entry here and the OTBO entry below; the other records
    // occur once and ignore it.
    if (asks(kOCDT) && index < ocdtEntries_.size() && ReadBoxField(OCDT_T, tag, ocdtEntries_[index], out)) {
        return true;
    }
    return asks(kOTBO) &&
           GetOtboEntryValue(ListEntry(OtboEntries(Child(kOTBO)), kOtboEntrySize, index), tag, out);
}

ByteSpan OskOrsanMetadataBox::Child(uint32_t type) const {
    // Uses find because operator[] would insert an entry for a missing type, and a lookup must not
    // change the map.
    const auto child = children_.find(type);
    return child != children_.end() ? child->second : ByteSpan{};
}

}  // namespace pav
