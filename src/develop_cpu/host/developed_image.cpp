/*
 * Converts between the gapless triplet rows of a developed image and the separate red, green and
 * blue rows that a row sink takes. Gathering places a row by its number alone, so rows may arrive
 * in any order. Delivering splits one row at a time into a scratch buffer and passes it on in
 * ascending order.
 */
#include "develop_cpu/host/developed_image.h"

#include <vector>

#include "core/vectorize.h"

namespace pav {
namespace {

void InterleavePlanes(const uint16_t* __restrict red, const uint16_t* __restrict green,
                      const uint16_t* __restrict blue, uint16_t* __restrict triplets, size_t width) {
    for (size_t x = 0; x < width; ++x) {
        triplets[3 * x] = red[x];
        triplets[3 * x + 1] = green[x];
        triplets[3 * x + 2] = blue[x];
    }
}

void SplitRow(const uint16_t* __restrict triplets, uint16_t* __restrict red, uint16_t* __restrict green,
              uint16_t* __restrict blue, size_t width) {
    for (size_t x = 0; x < width; ++x) {
        red[x] = triplets[3 * x];
        green[x] = triplets[3 * x + 1];
        blue[x] = triplets[3 * x + 2];
    }
}

}  // namespace

void DevelopedImageSink::WriteRow(int y, const ConstRgbRow& row) const {
    Vectorized<InterleavePlanes>(row.red, row.green, row.blue, image_.data() + size_t{3} * width_ * y,
                                 width_);
}

void DeliverRows(std::span<const uint16_t> image, int width, int firstRow, int endRow,
                 const RgbRowSink& sink) {
    std::vector<uint16_t> planes(size_t{3} * width);
    uint16_t* red = planes.data();
    uint16_t* green = red + width;
    uint16_t* blue = green + width;
    for (int y = firstRow; y < endRow; ++y) {
        // `planes` holds exactly one row, so its size is also the image's row length in samples:
        // at width 4, row 2 starts at sample 24.
        Vectorized<SplitRow>(image.data() + planes.size() * y, red, green, blue, width);
        // The next row overwrites this scratch, so a sink must be done with the samples when it
        // returns.
        sink.WriteRow(y, {red, green, blue});
    }
}

}  // namespace pav
