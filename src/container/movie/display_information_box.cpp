/*
 * Finds the frame size and three lists of rectangles in an IAD1 box, which may itself sit in an
 * ODI1 box. Parsing only records where the fixed part and each list lie; a lookup then decodes one
 * field or one rectangle, chosen by the index in the query. The views point into the caller's
 * bytes, which must outlive them.
 */
#include "container/movie/display_information_box.h"

#include <array>

#include "container/movie/box_field.h"
#include "container/movie/properties.h"

namespace pav {
namespace {

using namespace property;
using enum BoxField::Kind;

// A box header, a version and three bytes of flags.
constexpr uint32_t kFullBoxHeaderSize = 12;

// clang-format off
constexpr uint32_t kFixedSize = 24;
// The fields start behind the 12-byte full-box header and end at 22, yet the lists begin at
// kFixedSize, 24.
constexpr BoxField kFixedPart[] = {
    {kFrameWidth,            12, kU16},
    {kFrameHeight,           14, kU16},
    {kImageAreaCount,        16, kU16},
    {kOpticalBlackAreaCount, 18, kU16},
    {kAvailableAreaCount,    20, kU16},
};
// clang-format on

// Left, top, right and bottom.
using Edges = std::array<uint16_t, 4>;
constexpr uint32_t kAreaSize = sizeof(Edges);

// The three kinds of area are stored alike and differ in their keys.
struct AreaRecord {
    // Asks for all four edges at once, as an array.
    uint32_t wholeId;
    // The first of four consecutive IDs, in the order of Edges; ReadArea depends on their being
    // consecutive.
    uint32_t leftId;
};

constexpr AreaRecord tagIAD1_IMAGE_AREA{kImageArea, kImageAreaLeft};
constexpr AreaRecord tagIAD1_OB_AREA{kOpticalBlackArea, kOpticalBlackAreaLeft};
constexpr AreaRecord tagIAD1_AVAILABLE_AREA{kAvailableArea, kAvailableAreaLeft};

// Serves one kind of area and leaves `out` alone when the ID belongs to another or the list has no
// such entry, so GetValue can call it for each kind in turn.
void ReadArea(const AreaRecord& record, uint32_t id, ByteSpan list, uint32_t index, QuorVAR& out) {
    ByteCursor cursor(ListEntry(list, kAreaSize, index));
    Edges edges{};
    for (uint16_t& edge : edges) edge = cursor.Read<uint16_t>();
    if (!cursor.Ok()) return;

    if (id == record.wholeId) {
        out.SetArray(std::bit_cast<std::array<uint8_t, kAreaSize>>(edges), sizeof(uint16_t), QuorType::kU16);
    } else if (id >= record.leftId && id - record.leftId < edges.size()) {
        // The distance from the left edge's ID is the index: `leftId + 2` gives `edges[2]`, the
        // right edge.
        out.SetU16(edges[id - record.leftId]);
    }
}

}  // namespace

bool OskImageAreaDescriptionBox::Parse(ByteSpan available) {
    *this = {};
    if (!StartsWithBox(available, kType, kFixedSize)) return false;
    ByteCursor cursor(available);
    fixedPart_ = cursor.Take(kFixedSize);
    const auto takeList = [&](uint32_t countId) {
        // A count has 16 bits, so the product is at most 8 * 65535 = 524280 and can't overflow.
        return cursor.Take(kAreaSize * BoxNumber(kFixedPart, countId, fixedPart_));
    };
    // The lists follow each other without gaps, so they must be taken in this order. Counts of 1,
    // 2 and 1 put them at 24, 32 and 48, and the last ends at 56.
    imageAreas_ = takeList(kImageAreaCount);
    opticalBlackAreas_ = takeList(kOpticalBlackAreaCount);
    availableAreas_ = takeList(kAvailableAreaCount);
    return cursor.Ok();
}

bool OskImageAreaDescriptionBox::GetValue(uint32_t id, QuorVAR& out, uint32_t /*boxType*/,
                                          const QuorVAR& query) const {
    ReadBoxField(kFixedPart, id, fixedPart_, out);
    ReadArea(tagIAD1_IMAGE_AREA, id, imageAreas_, query.Index(), out);
    ReadArea(tagIAD1_OB_AREA, id, opticalBlackAreas_, query.Index(), out);
    ReadArea(tagIAD1_AVAILABLE_AREA, id, availableAreas_, query.Index(), out);
    return !out.IsEmpty();
}

bool OskDisplayInformationSpecificBox::Parse(ByteSpan available) {
    const bool ok = StartsWithBox(available, kType, kFullBoxHeaderSize) &&
                    areas_.Parse(available.subspan(kFullBoxHeaderSize));
    // The inner Parse may have set some views before it failed; the reset keeps lookups from
    // seeing half a box.
    if (!ok) areas_ = {};
    return ok;
}

}  // namespace pav
