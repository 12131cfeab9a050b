/*
 * Joins the host's separate header items into one block: sample entry, then UUID box, then timed
 * metadata in a box of its own. NeededBytes fixes the size first, and JoinItems relies on it, as
 * it appends without checking for room.
 */
#include <algorithm>
#include <array>
#include <span>

#include "core/error.h"
#include "sdk/frame_queries.h"
#include "sdk/prepare/codes.h"

namespace pav {
namespace {

using Items = std::span<const PavHeaderItem>;
using BoxHeader = std::array<uint8_t, 8>;

bool HasData(const PavHeaderItem& item) {
    return item.data != nullptr && item.size != 0;
}

// Of several items of a kind each is counted, but only the first is copied. Zeros fill the rest.
uint64_t NeededBytes(Items items) {
    // The sum has 64 bits so that several large items do not wrap. Items of 100 (sample entry),
    // 200 (UUID box) and 50 (timed metadata) need 100 + 200 + 8 + 50 = 358 bytes.
    uint64_t needed = 0;
    for (const PavHeaderItem& item : items) {
        if (!HasData(item)) continue;
        if (IsAnyOf(item.kind, {kPavHeaderItem_UuidBox, kPavHeaderItem_SampleEntry})) needed += item.size;
        if (item.kind == kPavHeaderItem_TimedMetadata) needed += sizeof(BoxHeader) + item.size;
    }
    return needed;
}

// Empty when there is no such item.
std::span<const uint8_t> FirstOfKind(Items items, uint32_t kind) {
    const PavHeaderItem* item =
        FindRowIf(items, [kind](const PavHeaderItem& each) { return each.kind == kind && HasData(each); });
    if (item == nullptr) return {};
    return {static_cast<const uint8_t*>(item->data), item->size};
}

// The size is big-endian and includes the header itself: a payload of 50 gives 58, stored as 00 00
// 00 3A before the four letters.
BoxHeader TimedMetadataBoxHeader(size_t payloadSize) {
    const auto byte = [size = payloadSize + sizeof(BoxHeader)](int shift) {
        return static_cast<uint8_t>(size >> shift);
    };
    return {byte(24), byte(16), byte(8), byte(0), 'T', 'M', 'P', 'L'};
}

PavError JoinItems(Items items, std::span<uint8_t> pack) {
    std::ranges::fill(pack, 0);
    // `end` lives in the lambda and moves on with each call, so the order of the calls is the
    // order in the block.
    auto append = [end = pack.begin()](std::span<const uint8_t> bytes) mutable {
        end = std::ranges::copy(bytes, end).out;
    };
    const auto sampleEntry = FirstOfKind(items, kPavHeaderItem_SampleEntry);
    // The block has been zeroed by now, so a refusal leaves the output changed.
    if (sampleEntry.empty()) return Refuse("Cannot find ORAW block.");
    append(sampleEntry);
    const auto uuidBox = FirstOfKind(items, kPavHeaderItem_UuidBox);
    if (uuidBox.empty()) return Refuse("Cannot find UUID block.");
    append(uuidBox);
    if (const auto packs = FirstOfKind(items, kPavHeaderItem_TimedMetadata); !packs.empty()) {
        append(TimedMetadataBoxHeader(packs.size()));
        append(packs);
    }
    return kPavError_None;
}

}  // namespace

PavError PavCreateHeaderPackCore(const PavHeaderItem* items, int32_t count, void* out, int32_t outSize,
                                 uint32_t* written) {
    PAV_TRY(RequireArguments({{written, "written"}}));
    // A count of 0 or less allows null `items` and is treated as an empty list, which JoinItems
    // then refuses for lack of a sample entry.
    if (count > 0) PAV_TRY(RequireArguments({{items, "items"}}));
    const Items given(items, std::max(count, 0));
    const uint64_t needed = NeededBytes(given);
    *written = std::min<uint64_t>(needed, UINT32_MAX);
    // `written` is set before this check, so a host can pass an `outSize` of 0 to learn the size.
    // `out` may be null in that case, as it is checked only afterwards.
    if (outSize < 0 || static_cast<uint64_t>(outSize) < needed) {
        return Fail(kPavError_BufferTooSmall, "outBuffer need to have at least %u Byte.", *written);
    }
    PAV_TRY(RequireArguments({{out, "outBuffer"}}));
    return JoinItems(given, {static_cast<uint8_t*>(out), needed});
}

}  // namespace pav
