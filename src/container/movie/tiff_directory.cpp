/*
 * Finds tags in the first directory of a TIFF structure and converts their values to host order.
 * `Parse` checks the header and keeps the entry table and the byte order; `GetValue` then searches
 * the table anew for each tag and follows the entry to its data. Nothing is cached, and value
 * offsets are checked only when a tag is asked for.
 */
#include "container/movie/tiff_directory.h"

#include <algorithm>
#include <vector>

#include "container/movie/box_field.h"

namespace pav {
namespace {

// Both letters of a mark are the same, so it reads alike in either byte order and can be tested
// before the order is known.
constexpr uint16_t kLittleEndianMark = FourCc("II");
constexpr uint16_t kBigEndianMark = FourCc("MM");
constexpr uint16_t kTiffMagic = 42;
constexpr uint32_t kEntrySize = 12;
constexpr uint32_t kInlineValueSize = 4;
constexpr uint32_t kNextDirectoryLinkSize = 4;

// Maps a TIFF type code to the variant's element type. A code without a row makes `GetValue`
// return false.
struct FieldType {
    uint16_t code;
    uint32_t unitSize;
    uint32_t wordSize;  // What the byte order applies to: a rational is two words.
    QuorType type;
};

// clang-format off
constexpr FieldType kFieldTypes[] = {
    { 1, 1, 1, QuorType::kU8},              // BYTE
    { 2, 1, 1, QuorType::kText},            // ASCII
    { 3, 2, 2, QuorType::kU16},             // SHORT
    { 4, 4, 4, QuorType::kU32},             // LONG
    { 5, 8, 4, QuorType::kRational},        // RATIONAL
    { 6, 1, 1, QuorType::kI8},              // SBYTE
    { 7, 1, 1, QuorType::kU8},              // UNDEFINED
    { 8, 2, 2, QuorType::kI16},             // SSHORT
    { 9, 4, 4, QuorType::kI32},             // SLONG
    {10, 8, 4, QuorType::kSignedRational},  // SRATIONAL
};
// clang-format on

void SetArray(const FieldType& field, ByteSpan stored, std::endian order, QuorVAR& out) {
    if (order == std::endian::native || stored.empty()) {
        out.SetArray(stored, field.unitSize, field.type);
        return;
    }
    std::vector<uint8_t> swapped(stored.begin(), stored.end());
    // Reverses word by word, so a rational keeps its numerator first: 00 00 00 01 00 00 00 02
    // becomes 01 00 00 00 02 00 00 00. The size is a multiple of the word size, so the loop meets
    // the end exactly.
    for (auto word = swapped.begin(); word != swapped.end(); word += field.wordSize) {
        std::reverse(word, word + field.wordSize);
    }
    out.SetArray(swapped, field.unitSize, field.type);
}

bool SetElement(const FieldType& field, ByteSpan stored, std::endian order, QuorVAR& out) {
    ByteCursor cursor(stored, order);
    switch (field.type) {
    // Text can only be read whole; asking for a single character fails.
    case QuorType::kText: return false;
    case QuorType::kU8: out.SetU8(cursor.Read<uint8_t>()); break;
    case QuorType::kI8: out.SetI8(cursor.Read<int8_t>()); break;
    case QuorType::kU16: out.SetU16(cursor.Read<uint16_t>()); break;
    case QuorType::kI16: out.SetI16(cursor.Read<int16_t>()); break;
    case QuorType::kU32: out.SetU32(cursor.Read<uint32_t>()); break;
    case QuorType::kI32: out.SetI32(cursor.Read<int32_t>()); break;
    // Rationals have no number type of their own and come out as an array of one element.
    default: SetArray(field, stored, order, out); break;
    }
    return true;
}

}  // namespace

bool OskTIFFIDF::Parse(ByteSpan tiff) {
    *this = {};
    ByteCursor cursor(tiff);
    const auto mark = cursor.Read<uint16_t>();
    if (mark != kLittleEndianMark && mark != kBigEndianMark) return false;
    cursor.SetOrder(mark == kLittleEndianMark ? std::endian::little : std::endian::big);
    if (cursor.Read<uint16_t>() != kTiffMagic) return false;

    // Offsets count from the start of the TIFF structure, not of the enclosing box.
    cursor.Seek(cursor.Read<uint32_t>());
    const auto entryCount = cursor.Read<uint16_t>();
    // Three entries take 36 bytes, and the link behind them must be present too, although it is
    // not followed.
    const ByteSpan entries = cursor.Take(kEntrySize * entryCount);
    // Even an empty directory must have room for one entry.
    cursor.Skip((entryCount == 0 ? kEntrySize : 0) + kNextDirectoryLinkSize);
    if (!cursor.Ok()) return false;

    // Members are set only after all checks, so a failed parse leaves an empty directory in which
    // no tag is found.
    tiff_ = tiff;
    entries_ = entries;
    order_ = cursor.Order();
    return true;
}

ByteCursor OskTIFFIDF::FindEntry(uint32_t tag) const {
    ByteCursor entries(entries_, order_);
    for (;;) {
        // Taking a child fails once the table is used up, which ends the loop for a missing tag.
        ByteCursor entry = entries.Child(kEntrySize);
        if (!entry.Ok() || entry.Read<uint16_t>() == tag) return entry;
    }
}

bool OskTIFFIDF::GetValue(uint32_t tag, QuorVAR& out, uint32_t /*boxType*/, const QuorVAR& query) const {
    ByteCursor cursor = FindEntry(tag);
    const FieldType* field = std::ranges::find(kFieldTypes, cursor.Read<uint16_t>(), &FieldType::code);
    if (field == std::end(kFieldTypes)) return false;

    // The product is formed in 64 bits because a count near the 32-bit limit times 8 would wrap
    // and pass as a small value.
    const uint64_t byteCount = uint64_t{cursor.Read<uint32_t>()} * field->unitSize;
    // Two SHORTs make 4 bytes and lie in the entry itself; three make 6, and the entry then holds
    // their offset.
    if (byteCount > kInlineValueSize) {
        const auto offset = cursor.Read<uint32_t>();
        // The new cursor needs no byte order, as it only takes raw bytes that are converted below.
        cursor = ByteCursor(tiff_);
        cursor.Seek(offset);
    }
    const ByteSpan stored = cursor.Take(byteCount);
    if (!cursor.Ok()) return false;

    if (!query.IsNumeric()) {
        SetArray(*field, stored, order_, out);
        return true;
    }
    const ByteSpan element = ListEntry(stored, field->unitSize, query.Index());
    return element.empty() || SetElement(*field, element, order_, out);
}

bool OskOMTBox::Parse(ByteSpan box) {
    const uint32_t type = ReadBoxHeader(box).type;
    // The TIFF structure starts right behind the box header, which makes that point the origin of
    // its offsets.
    return IsOMT(type) && StartsWithBox(box, type, kBoxHeaderSize) &&
           directory_.Parse(box.subspan(kBoxHeaderSize));
}

}  // namespace pav
