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

/// One worker's way to the rows of the window: corrected, reduced `reductions` times to the development
/// scale and mirrored into its margins.
class MosaicWindow {
public:
    /// The first three arguments must outlive this object.
    MosaicWindow(const RawMosaic& mosaic, const StdGeometry& geometry, const StdPreprocessBayer& preprocess,
                 int reductions, RowPool& pool);

    /// Writes the window's row `y`. A row outside the window is its mirror image.
    void FillRow(int y, uint16_t* out);

private:
    void FillFullSizeRow(int y, uint16_t* out);
    void FillReducedRow(int reductions, int y, uint16_t* out);

    const RawMosaic& mosaic_;
    const StdGeometry& geometry_;
    const StdPreprocessBayer& preprocess_;
    int reductions_;
    std::span<uint16_t> unpacked_;
    std::span<float> gains_;
    /// The two rows that each reduction reads, the first one's first.
    std::array<std::array<uint16_t*, 2>, 2> unreduced_{};
};

}  // namespace pav
