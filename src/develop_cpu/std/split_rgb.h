#pragma once

#include <span>

#include "develop_cpu/common/raw_mosaic.h"
#include "develop_cpu/std/row_source.h"

namespace pav {

/// Takes the place of the Bayer passes for debayered input, whose samples it brings back to 10-bit codes.
class StdSplitRgb final : public StdRowSource {
public:
    /// `picture` has three samples per pixel and `rowStep` rows for each developed one, and must outlive
    /// this object. The first `count` pixels of a row are taken.
    StdSplitRgb(const RawMosaic& picture, int rowStep, int count, RowPool& pool)
        : picture_(picture), rowStep_(rowStep), scratch_(pool.Take(3 * count)) {}

    void FillRow(int y, const InterpolatedRow& out) override;

private:
    const RawMosaic& picture_;
    int rowStep_;
    std::span<uint16_t> scratch_;
};

}  // namespace pav
