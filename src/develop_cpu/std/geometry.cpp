/*
 * Works out, for the columns and the rows apart, which mosaic samples the chain reads and how the
 * picture lies among them. MakeStdGeometry gathers the sizes of both axes from the frame record
 * and halves those of the rows where HalvesRows says so. MakeAxis then turns them into a window in
 * mosaic coordinates and the part of it that can be read. The scale has to be set before the axes
 * are made, as both depend on it.
 */
#include "develop_cpu/std/geometry.h"

#include <algorithm>

#include "develop_cpu/common/frame_traits.h"

namespace pav {
namespace {

// One axis as the block describes it. The strip, the margin and the frame count undivided sensor samples.
struct AxisLayout {
    int frameSize;
    int strip;
    int margin;
    int cropOrigin;
    int cropSize;
};

// The layout of the mosaic that averaging line pairs leaves.
AxisLayout Halve(const AxisLayout& full) {
    // The strip and both margins come off first, so that what is halved is the picture between
    // them: 1100 samples with a strip of 20 and margins of 40 leave 1000, which become 500.
    const int picture = full.frameSize - 2 * full.margin - full.strip;
    return {.frameSize = full.strip + picture / 2 + full.margin / 2 * 2,
            .strip = full.strip / 2,
            .margin = full.margin / 2,
            .cropOrigin = full.cropOrigin / 2,
            .cropSize = full.cropSize / 2};
}

StdAxis MakeAxis(const AxisLayout& layout, int bayerScale, int decodeFactor, int recordedEnd) {
    StdAxis axis;
    axis.inputSize = layout.frameSize / decodeFactor;
    axis.pictureSize = layout.cropSize;
    axis.margin = layout.margin;
    axis.windowMargin = layout.margin / (bayerScale * decodeFactor);
    // Rounded up to an even size, as the mosaic's colours repeat every two samples: a crop of 1001
    // with margins of 4 makes 1009, then 1010.
    axis.windowSize = (layout.cropSize + 2 * axis.windowMargin + 1) / 2 * 2;
    axis.windowOrigin = layout.strip / decodeFactor + layout.cropOrigin * bayerScale;
    // The window may reach past what was recorded. From origin 40, 1010 samples at scale 2 would
    // end at 2060; with 2048 recorded, the last 12 are left to mirroring.
    axis.readable = {std::max(axis.windowOrigin, 0),
                     std::min(axis.windowOrigin + axis.windowSize * bayerScale, recordedEnd)};
    axis.lensOrigin = layout.cropOrigin;
    return axis;
}

}  // namespace

int BayerScale(uint32_t scaleMode) {
    if (scaleMode == kPavDownscaleBayer4) return 4;
    return scaleMode == kPavDownscaleBayer2 ? 2 : 1;
}

bool HalvesRows(const PavFrameRecord& frame) {
    const uint32_t setting = frame.resParam.debayerSetting;
    // A block that is half-height already must not be halved a second time.
    return (setting == kDebayerStdHalvedExpanded || setting == kDebayerStdHalved) &&
           !frame.block.halfHeight && !IsRgbInput(frame);
}

StdGeometry MakeStdGeometry(const PavFrameRecord& frame, int mosaicRows) {
    const PavDevelopBlock& block = frame.block;
    const PavRect& crop = block.srcRect;
    const bool mosaic = !IsRgbInput(frame);
    const auto decodeFactor = static_cast<int>(DecodeFactor(frame.resParam));
    const auto frameWidth = static_cast<int>(frame.frameWidth);
    const AxisLayout columns = {frameWidth, block.periphWidth, mosaic ? block.marginLeft : 0,
                                static_cast<int>(crop.x), static_cast<int>(crop.width)};
    const AxisLayout rows = {static_cast<int>(frame.frameHeight), block.periphHeight,
                             mosaic ? block.marginTop : 0, static_cast<int>(crop.y),
                             static_cast<int>(crop.height)};
    // The skipped columns count undivided samples, so they come off before the division.
    // `mosaicRows` is counted in the mosaic itself and is passed on undivided.
    const int recordedColumns = (frameWidth - static_cast<int>(block.skipColumns)) / decodeFactor;

    StdGeometry geometry;
    geometry.bayerScale = BayerScale(block.scaleMode);
    geometry.x = MakeAxis(columns, geometry.bayerScale, decodeFactor, recordedColumns);
    geometry.y =
        MakeAxis(HalvesRows(frame) ? Halve(rows) : rows, geometry.bayerScale, decodeFactor, mosaicRows);
    return geometry;
}

}  // namespace pav
