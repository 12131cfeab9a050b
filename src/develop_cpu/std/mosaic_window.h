#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "develop_cpu/common/raw_mosaic.h"
#include "develop_cpu/common/row_pool.h"
#include "develop_cpu/std/geometry.h"
#include "develop_cpu/std/preprocess.h"

namespace pav {

/// Fills the columns of `wanted` that lie outside `known` with their mirror images. `row` is column 0.
void StdMirrorPad(uint16_t* row, Extent known, Extent wanted);

/// One worker's way to the rows of the window: corrected, and reduced to the development scale.
class MosaicWindow {
public:
    /// All arguments must outlive this object.
    MosaicWindow(const RawMosaic& mosaic, const StdGeometry& geometry, const StdPreprocessBayer& preprocess,
                 RowPool& pool);

    /// Writes the window's row `y`. A row outside the window is its mirror image.
    void FillRow(int y, uint16_t* out);

private:
    void FillFullSizeRow(int y, uint16_t* out);
    void FillReducedRow(int scale, int y, uint16_t* out);

    const RawMosaic& mosaic_;
    const StdGeometry& geometry_;
    const StdPreprocessBayer& preprocess_;
    std::span<uint16_t> unpacked_;
    std::span<float> gains_;
    /// The two rows that a reduction reads, for the first reduction and the second.
    std::array<std::array<uint16_t*, 2>, 2> unreduced_{};
};

}  // namespace pav
