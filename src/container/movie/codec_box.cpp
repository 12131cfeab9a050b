/*
 * Cuts an OMP1 box into views and answers lookups by property ID from them. Parse checks the fixed
 * part, takes one four-byte entry for each tile behind it, and hands what is left to the extension
 * when a flag announces one. The extension does the same on a smaller scale: its header's flags
 * tell which records follow. Numbers are decoded only in GetValue, through the field tables, so
 * the parsed bytes must stay in place as long as lookups are made.
 */
#include "container/movie/codec_box.h"

#include <array>

#include "container/movie/box_field.h"
#include "container/movie/properties.h"

namespace pav {
namespace {

using namespace property;
using enum BoxField::Kind;

// clang-format off
constexpr uint32_t kFixedSize = 44;
// Offsets count from the start of the box, header included. Rows with kBits share a byte and
// differ in their mask: at offset 33 the upper four bits are the tile count and the lower four the
// CFA pattern.
constexpr BoxField kFixedPart[] = {
    {kCodecWord8,        8, kU16},
    {kCodecWord10,      10, kU16},
    {kCodecWord12,      12, kU16},
    {kCodedWidth,       16, kU32},
    {kCodedHeight,      20, kU32},
    {kCodecLong24,      24, kU32},
    {kCodecLong28,      28, kU32},
    {kBitsPerSample,    32, kU8},
    {kTileCount,        33, kBits, 0xF0},
    {kCfaPattern,       33, kBits, 0x0F},
    {kCodecByte34High,  34, kBits, 0xF0},
    {kCodecByte34Low,   34, kBits, 0x0F},
    {kCodecByte35Bit7,  35, kBits, 0x80},
    {kCodecByte35Bit6,  35, kBits, 0x40},
    {kCodecLong36,      36, kU32},
    {kHasMainExtension, 40, kBits, 0x80},
};

constexpr uint32_t kEntrySize = 4;
constexpr BoxField kEntry[] = {
    {kTileEntryByte0, 0, kU8},
    {kTileEntryByte1, 1, kU8},
};

constexpr uint32_t kExtensionHeaderSize = 8;
constexpr BoxField kExtensionHeader[] = {
    {kExtensionLong0,            0, kU32},
    {kHasUserInfo,               4, kBits, 0x80},
    {kHasBitDepthTransformation, 4, kBits, 0x40},
    {kHasBufferModel,            7, kBits, 0x01},
};

constexpr uint32_t kUserInfoSize = 24;
constexpr BoxField kUserInfo[] = {
    {kUserInfoLong0,   0, kU32},
    {kUserInfoLong4,   4, kU32},
    {kUserInfoLong8,   8, kU32},
    {kUserInfoLong12, 12, kU32},
    {kUserInfoLong16, 16, kU32},
    {kUserInfoLong20, 20, kU32},
};
// clang-format on

constexpr uint32_t kBitDepthInfoSize = 4;
constexpr BoxField kBitDepthInfo[] = {{kBitDepthTransformation, 0, kU8}};

constexpr uint32_t kBufferModelHeadSize = 4;
constexpr BoxField kBufferModelHead[] = {{kBufferModelCount, 0, kU32}};

// Braces evaluate the reads from left to right, so the members must stay in stored order. The
// sizes 1 + 1 + 2 leave no padding, which lets bit_cast turn the struct into exactly four bytes.
// An entry that is too short leaves `out` untouched.
void SetEntry(ByteSpan stored, QuorVAR& out) {
    struct Entry {
        uint8_t byte0;
        uint8_t byte1;
        uint16_t word2;
    };
    ByteCursor cursor(stored);
    const Entry entry{cursor.Read<uint8_t>(), cursor.Read<uint8_t>(), cursor.Read<uint16_t>()};
    if (cursor.Ok()) out.SetArray(std::bit_cast<std::array<uint8_t, kEntrySize>>(entry), 1, QuorType::kEmpty);
}

}  // namespace

// The records carry no offsets, and an absent one takes no space, so the order of the takes is the
// layout itself. With both 0x80 and 0x40 set in byte 4, the user info lies at 8 and the bit-depth
// record at 8 + 24 = 32; with 0x40 alone that record lies at 8.
bool OskZULMainExtension::Parse(ByteSpan available) {
    *this = {};
    ByteCursor cursor(available);
    header_ = cursor.Take(kExtensionHeaderSize);
    const auto flag = [&](uint32_t id) { return BoxNumber(kExtensionHeader, id, header_) != 0; };
    if (flag(kHasUserInfo)) userInfo_ = cursor.Take(kUserInfoSize);
    if (flag(kHasBitDepthTransformation)) bitDepthTransformation_ = cursor.Take(kBitDepthInfoSize);
    if (flag(kHasBufferModel)) {
        bufferModel_.count = cursor.Take(kBufferModelHeadSize);
        bufferModel_.bytes = cursor.Take(BoxNumber(kBufferModelHead, kBufferModelCount, bufferModel_.count));
    }
    return cursor.Ok();
}

// `out` must come in empty: the result only says whether it holds something at the end, not which
// reader put it there.
bool OskZULMainExtension::GetValue(uint32_t id, QuorVAR& out) const {
    ReadBoxField(kExtensionHeader, id, header_, out);
    ReadBoxField(kUserInfo, id, userInfo_, out);
    ReadBoxField(kBitDepthInfo, id, bitDepthTransformation_, out);
    ReadBoxField(kBufferModelHead, id, bufferModel_.count, out);
    if (id == kBufferModelBytes && !bufferModel_.bytes.empty()) {
        out.SetArray(bufferModel_.bytes, 1, QuorType::kEmpty);
    }
    return !out.IsEmpty();
}

bool OskZULCompressedVideoBox::Parse(ByteSpan available) {
    *this = {};
    if (!StartsWithBox(available, kType, kFixedSize)) return false;
    box_ = available.first(ReadBoxHeader(available).size);

    // The entries are cut from `available` and not from `box_`, so they are found even when the
    // box's own size covers no more than the fixed part.
    ByteCursor cursor(available.subspan(kFixedSize));
    entries_ = cursor.Take(kEntrySize * BoxNumber(kFixedPart, kTileCount, box_));
    if (!cursor.Ok()) return false;
    // Without the flag the extension stays in its reset state, in which lookups find nothing. With
    // it, a broken extension fails the whole box.
    return BoxNumber(kFixedPart, kHasMainExtension, box_) == 0 ||
           extension_.Parse(cursor.Take(cursor.Remaining()));
}

bool OskZULCompressedVideoBox::GetValue(uint32_t id, QuorVAR& out, uint32_t boxType,
                                        const QuorVAR& query) const {
    const ByteSpan entry = ListEntry(entries_, kEntrySize, query.Index());
    // The raw box is given only to a caller that names this type.
    if (id == kWholeBox && boxType == kType) out.SetArray(box_, 1, QuorType::kEmpty);
    if (id == kTileEntry) SetEntry(entry, out);
    // A value set by the two lines above matches no table here; it is the extension's closing test
    // of `out` that reports it as found.
    return ReadBoxField(kFixedPart, id, box_, out) || ReadBoxField(kEntry, id, entry, out) ||
           extension_.GetValue(id, out);
}

}  // namespace pav
