#pragma once

#include <cstdint>

#include "container/movie/box.h"
#include "container/movie/quor_variant.h"

namespace pav {

/// The IAD1 box: the frame's size and three lists of rectangles in it.
class OskImageAreaDescriptionBox {
public:
    static constexpr uint32_t kType = FourCc("IAD1");

    /// `available` runs from the box to the end of the sample entry; the lists may use all of it.
    bool Parse(ByteSpan available);

    /// True when `out` holds a value afterwards.
    bool GetValue(uint32_t id, QuorVAR& out, uint32_t boxType = kAnyBox, const QuorVAR& query = {}) const;

private:
    ByteSpan fixedPart_;
    ByteSpan imageAreas_;
    ByteSpan opticalBlackAreas_;
    ByteSpan availableAreas_;
};

/// The ODI1 box, which only wraps the image-area description.
class OskDisplayInformationSpecificBox {
public:
    static constexpr uint32_t kType = FourCc("ODI1");

    /// `available` runs from the box to the end of the sample entry.
    bool Parse(ByteSpan available);

    const OskImageAreaDescriptionBox& Areas() const { return areas_; }

private:
    OskImageAreaDescriptionBox areas_;
};

}  // namespace pav
