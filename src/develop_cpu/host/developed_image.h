#pragma once

#include <cstdint>
#include <span>

#include "develop_cpu/common/row_sink.h"

namespace pav {

// A developed image is rows of 16-bit R, G, B triplets without gaps: the form in which a picture waits for
// the host resize, and in which a GPU hands it over.

/// Gathers a chain's rows into a developed image.
class DevelopedImageSink final : public RgbRowSink {
public:
    DevelopedImageSink(std::span<uint16_t> image, int width) : image_(image), width_(width) {}

    void WriteRow(int y, const ConstRgbRow& row) const override;

private:
    std::span<uint16_t> image_;
    int width_;
};

/// Hands rows `firstRow` up to `endRow` of a developed image to `sink`.
void DeliverRows(std::span<const uint16_t> image, int width, int firstRow, int endRow,
                 const RgbRowSink& sink);

}  // namespace pav
