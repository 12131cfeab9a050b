/*
 * Reads the sample entry in two steps, the fixed 90 bytes and then the child boxes, and answers
 * keys from both. The byte order found at the start applies to the fixed part only; child headers
 * are read big-endian in either case. Parsing succeeds only when both required children were found
 * and accepted.
 */
#include "container/movie/sample_entry.h"

#include <algorithm>

#include "container/movie/box_field.h"
#include "container/movie/properties.h"

namespace pav {
namespace {

using namespace property;
using enum BoxField::Kind;

// clang-format off
constexpr uint32_t kFixedSize = 90;
// Each row gives key, offset, kind and, for text, the length. The last field ends at 88 + 2 = 90,
// which is `kFixedSize`.
constexpr BoxField kFixedPart[] = {
    {kEntryType,             4, kU32},
    {kEntryWidth,           32, kU16},
    {kEntryHeight,          34, kU16},
    {kHorizontalResolution, 36, kU32},
    {kVerticalResolution,   40, kU32},
    {kFrameCount,           48, kU16},
    {kCompressorName,       50, kWideText, 32},
    {kEntryDepth,           82, kU16},
    {kEntryWord86,          86, kU16},
    {kEntryWord88,          88, kU16},
};
// clang-format on

}  // namespace

bool OskORAWEntry::Parse(ByteSpan box) {
    *this = {};
    // Any type that doesn't read as ORAW is tried as little-endian; the check on the next line
    // then refuses a box that is neither.
    order_ = ReadBoxHeader(box).type == kType ? std::endian::big : std::endian::little;
    if (!StartsWithBox(box, kType, kFixedSize, order_)) return false;
    fixedPart_ = box.first(kFixedSize);
    if (ParseChildren(box.subspan(kFixedSize)) && codec_ && display_) return true;
    // Drops a child that was accepted before the other failed. The fixed part is kept and still
    // answers its keys.
    codec_.reset();
    display_.reset();
    return false;
}

// Unlike `ForEachBox`, this hands each child the rest of the entry, and lets it refuse too large a size.
bool OskORAWEntry::ParseChildren(ByteSpan children) {
    for (;;) {
        const BoxHeader child = ReadBoxHeader(children);
        // A size below the header's ends the list without an error. It also guarantees progress,
        // since a child of size 0 would be read again for ever.
        if (child.size < kBoxHeaderSize) return true;
        // `emplace` discards an earlier child of the same type, so the last one counts.
        if (child.type == OskZULCompressedVideoBox::kType && !codec_.emplace().Parse(children)) return false;
        if (child.type == OskDisplayInformationSpecificBox::kType && !display_.emplace().Parse(children)) {
            return false;
        }
        children = children.subspan(std::min<size_t>(child.size, children.size()));
    }
}

bool OskORAWEntry::GetValue(uint32_t id, QuorVAR& out, uint32_t boxType, const QuorVAR& query) const {
    // The fixed part ignores `boxType` and is asked first, so its keys are answered whichever box
    // is named.
    return ReadBoxField(kFixedPart, id, fixedPart_, out, order_) ||
           (codec_ && codec_->GetValue(id, out, boxType, query)) ||
           (display_ && display_->Areas().GetValue(id, out, boxType, query));
}

}  // namespace pav
