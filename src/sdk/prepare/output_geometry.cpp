/*
 * Settles the output size and where the picture, its border and its frame guides lie in it.
 * ComputeOutputSize gets the output size from the mode and the picture size from PictureSize, lets
 * FitOutputGeometry write both into the record, and designs filters if the host resizes. It relies
 * on the scale, crop, devSize and hostResize fields being set already. It may turn hostOutput on,
 * so a check made on that flag earlier has to be repeated afterwards.
 */
#include <algorithm>
#include <cmath>

#include "sdk/prepare/crop.h"
#include "sdk/prepare/geometry.h"
#include "sdk/prepare/scale_codes.h"

namespace pav {
namespace {

// Beyond the edge of any output.
constexpr int32_t kFarAway = 1 << 24;
// Once FitOutputGeometry clips the end to the output's length, both edges lie just outside the
// visible pixels.
constexpr Extent kNoGuide = {-1, kFarAway};

// One side of the crop, when the other shrinks from `from` to `to`. A sliver of border is not worth having.
uint32_t ShrunkSide(uint32_t side, uint32_t from, uint32_t to, uint32_t room) {
    constexpr double kSliver = 5;
    // Rounds to the nearest pixel, with halves going down: 2160 rows shrunk from 4096 to 1920
    // columns give 1012.5, hence 1012. Working in double keeps the product from overflowing 32
    // bits.
    const double shrunk = std::ceil(static_cast<double>(side) * to / from - 0.5);
    return std::abs(shrunk - room) <= kSliver ? room : static_cast<uint32_t>(shrunk);
}

// The crop in its own proportions, as large as fits but never enlarged.
ImageSize FitCrop(const PavRect& crop, ImageSize output) {
    // Each side that is too long is tried in turn. A 4096x2160 crop in 1920x1080 becomes 1920x1012
    // by width; fitting by height would need 2048 columns, so the first result stays. A 2880x2160
    // crop becomes 1920x1440 by width, which is too tall, and then 1440x1080 by height.
    ImageSize fitted = {crop.width, crop.height};
    if (output.width < crop.width) {
        fitted = {output.width, ShrunkSide(crop.height, crop.width, output.width, output.height)};
    }
    if (output.height < crop.height) {
        const uint32_t width = ShrunkSide(crop.width, crop.height, output.height, output.width);
        if (width <= fitted.width || fitted.height > output.height) fitted = {width, output.height};
    }
    return fitted;
}

ImageSize PictureSize(const PavDevelopBlock& block, ImageSize output) {
    if (!block.hostResize) return {block.devSize[0], block.devSize[1]};
    // A fixed size keeps the crop's proportions and may leave a border; a relative scale fills the
    // whole output.
    return FixedOutputSize(block.scaleMode) ? FitCrop(block.cropRect, output) : output;
}

Extent Centred(uint32_t length, uint32_t room) {
    // Needs length <= room, as the subtraction is unsigned. 1012 rows in 1080 give 34 to 1046, the
    // end being exclusive; an odd spare pixel falls after the picture.
    const auto begin = static_cast<int32_t>((room - length) / 2);
    return {begin, begin + static_cast<int32_t>(length)};
}

// The guide around a run of the image. In area mode that run is the caller's, unchecked.
Extent GuideAround(uint32_t start, uint32_t length, uint32_t imageLength, Extent picture) {
    const auto scaled = [&](uint32_t pixels) {
        const float value = static_cast<float>(pixels) * static_cast<float>(picture.end - picture.begin) /
                            static_cast<float>(imageLength);
        // The cap keeps huge caller values within what int32_t can hold when they are cast below.
        return std::min(value, float{kFarAway});
    };
    // The edges fall one pixel outside the marked run. With start 100 and length 200 of a
    // 1000-pixel image shown at 34 to 534, the run begins at 84 and the guide is 83 and 184.
    const int32_t first = picture.begin + static_cast<int32_t>(std::ceil(scaled(start)));
    return {first - 1, first + static_cast<int32_t>(scaled(length))};
}

void FitOutputGeometry(ImageSize output, ImageSize picture, PavFrameRecord& frame) {
    PavDevelopBlock& block = frame.block;
    const Extent columns = Centred(picture.width, output.width);
    Extent rows = Centred(picture.height, output.height);
    Extent guideColumns = kNoGuide;
    Extent guideRows = kNoGuide;
    if (block.cropMode == kCropModeArea) {
        const PavRect& marked = frame.resParam.crop;
        guideColumns = GuideAround(marked.x, marked.width, block.cropRect.width, columns);
        guideRows = GuideAround(marked.y, marked.height, block.cropRect.height, rows);
    } else if (const FrameGuides* guides = FindFrameGuides(block.scaleMode);
               guides && block.cropMode != kCropModeNone) {
        // cropMode indexes the three guides here; the none and area modes have been ruled out by
        // the branches above.
        guideColumns = guides->columns[block.cropMode];
        rows = guides->pictureRows.value_or(rows);
        // A picture with fewer rows than the table's run must not claim the rest: 1000 rows from
        // 540 end at 1540, not 1620.
        rows.end = std::min<int32_t>(rows.end, rows.begin + picture.height);
    }
    frame.outWidth = output.width;
    frame.outHeight = output.height;
    block.outWidth = picture.width;
    block.outRows = picture.height;
    block.imageRect = {columns.begin, columns.end, rows.begin, rows.end};
    block.markerRect = {guideColumns.begin, std::min<int32_t>(guideColumns.end, output.width),
                        guideRows.begin, std::min<int32_t>(guideRows.end, output.height)};
}

}  // namespace

PavError ComputeOutputSize(ImageSize image, PavFrameRecord& frame) {
    PavDevelopBlock& block = frame.block;
    if (!block.develop) {
        frame.outWidth = DivideRoundingUp(image.width, DecodeFactor(frame.resParam));
        frame.outHeight = DivideRoundingUp(image.height, DecodeFactor(frame.resParam));
        return kPavError_None;
    }
    const ImageSize output = GetReadoutOutputSize(frame.resParam, block);
    const ImageSize picture = PictureSize(block, output);
    // Refused before any geometry is written from a picture without columns or rows.
    if (picture.Empty()) return RefuseTinyCrop();
    FitOutputGeometry(output, picture, frame);
    // A reduced crop off the grid is two pixels short, and only the host fills a border.
    if (picture != output) block.hostOutput = true;
    if (block.hostResize) {
        // The filters go from the developed size to the picture, not to the output, which may
        // include a border.
        block.resizeFilterH = DesignKaiserLowPass(block.devSize[0], picture.width);
        block.resizeFilterV = DesignKaiserLowPass(block.devSize[1], picture.height);
    }
    return kPavError_None;
}

}  // namespace pav
