/*
 * Keeps the interpolated picture in four planes and remaps rows out of them along the lens's
 * curve. The planes have to be filled through `Row` before `StdDistortion` reads them. Both sides
 * speak in picture coordinates, where the margins begin below 0, and turn these into plane
 * positions by taking off the first row or column.
 */
#include "develop_cpu/std/distortion.h"

namespace pav {
namespace {

Extent WithMargins(const StdAxis& axis) {
    return {-axis.margin, axis.pictureSize + axis.margin};
}

// A Bayer reduction makes a sample span more of the sensor, just as a decode level does.
DistortionGeometry LensGeometry(const StdGeometry& geometry, int decodeFactor) {
    // The product is halved as a float, so an odd size keeps its half: 1001 at factor 1 centres on
    // 500.5. The scale combines both reductions: decode factor 2 and Bayer scale 2 give 4.
    return {.centreX = static_cast<float>(geometry.x.inputSize * decodeFactor) / 2,
            .centreY = static_cast<float>(geometry.y.inputSize * decodeFactor) / 2,
            .originX = geometry.x.lensOrigin,
            .originY = geometry.y.lensOrigin,
            .scale = decodeFactor * geometry.bayerScale,
            .keepFractionPastEnd = true};
}

}  // namespace

DistortedPlanes::DistortedPlanes(const StdGeometry& geometry, LazyBuffer& memory)
    : columns_(WithMargins(geometry.x)), rows_(WithMargins(geometry.y)) {
    const size_t samples = static_cast<size_t>(columns_.Size()) * rows_.Size();
    // One block holds all the planes end to end, so they last only as long as this use of
    // `memory`.
    uint16_t* next = memory.Use<uint16_t>(samples * planes_.size()).data();
    for (Plane& plane : planes_) {
        plane = {next, columns_.Size(), columns_.Size(), rows_.Size()};
        next += samples;
    }
}

InterpolatedRow DistortedPlanes::Row(int y) const {
    // With a margin of 8, picture row -8 is plane row 0 and picture row 0 is plane row 8.
    const int row = y - rows_.first;
    return {{planes_[0].Row(row), planes_[1].Row(row), planes_[2].Row(row)}, planes_[3].Row(row)};
}

std::array<ConstPlane, InterpolatedRow::kPlanes> DistortedPlanes::Planes() const {
    return {planes_[0], planes_[1], planes_[2], planes_[3]};
}

StdDistortion::StdDistortion(const PavFrameRecord& frame, const StdGeometry& geometry,
                             const DistortedPlanes& distorted, int count)
    : lens_(frame.block.lensInfo),
      distorted_(distorted),
      lensGeometry_(LensGeometry(geometry, static_cast<int>(DecodeFactor(frame.resParam)))),
      count_(count) {}

void StdDistortion::FillRow(int y, const InterpolatedRow& out) {
    const Extent rows = distorted_.Rows();
    // A row outside the planes is mirrored back into them first. The negated first column is where
    // picture column 0 lies in a plane.
    RemapDistortedRow(lens_, lensGeometry_, distorted_.Planes(), Mirror(y, rows) - rows.first,
                      -distorted_.Columns().first, count_, out.Planes());
}

}  // namespace pav
