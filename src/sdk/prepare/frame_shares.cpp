#include <algorithm>

#include "sdk/prepare/geometry.h"
#include "sdk/prepare/scale_codes.h"

namespace pav {
namespace {

// Bands begin on even rows, which gives each the colour-filter phase of the whole. Rows that a frame guide
// cuts off the picture go to the last band, so that every band has some to show.
uint32_t BandStart(uint32_t index, uint32_t count, const PavDevelopBlock& block) {
    const uint32_t rows = block.scaledRect.height;
    if (index == count) return rows;
    const uint32_t shown =
        block.hostResize ? rows : std::min<uint32_t>(rows, block.imageRect.y1 - block.imageRect.y0);
    return 2 * DivideRoundingUp(uint64_t{shown} / 2 * index, count);
}

// The output rows of the picture's rows [first, end). The outer bands take the borders too.
Extent OutputBand(uint32_t first, uint32_t end, const PavFrameRecord& frame) {
    const uint32_t top = frame.block.imageRect.y0;
    return {static_cast<int32_t>(first == 0 ? 0 : top + first),
            static_cast<int32_t>(end == frame.block.outRows ? frame.outHeight : top + end)};
}

void NarrowOutput(Extent band, PavFrameRecord& frame) {
    PavDevelopBlock& block = frame.block;
    const int32_t rows = band.end - band.begin;
    frame.outHeight = rows;
    block.outRows = block.validRect.height;
    block.imageRect.y0 = std::clamp(block.imageRect.y0 - band.begin, 0, rows);
    block.imageRect.y1 = std::clamp(block.imageRect.y1 - band.begin, 0, rows);
    block.markerRect.y0 = std::max(block.markerRect.y0 - band.begin, -1);
    block.markerRect.y1 = std::min(block.markerRect.y1 - band.begin, rows);
}

}  // namespace

PavError TakeShare(uint32_t index, uint32_t count, PavFrameRecord& frame) {
    PavDevelopBlock& block = frame.block;
    const uint32_t rows = block.scaledRect.height;
    const uint32_t first = BandStart(index, count, block);
    const uint32_t end = BandStart(index + 1, count, block);
    if (first == end) return RefuseTinyCrop();

    const uint32_t stretch = block.devSize[1] / rows;  // 2 when a half-height frame's rows are doubled
    block.srcRect.y = block.scaledRect.y + first;
    block.srcRect.height = end - first;
    block.validRect.height = (end - first) * stretch;
    if (!block.hostResize) NarrowOutput(OutputBand(first * stretch, end * stretch, frame), frame);
    return kPavError_None;
}

}  // namespace pav
