#include "develop_cpu/std/mosaic_window.h"

#include "core/vectorize.h"

namespace pav {
namespace {

// Each 4 x 4 block becomes 2 x 2 with the same colours. A site takes the four samples of its own phase,
// interpolated at the centre of its quarter of the block: (9 nearest + 3 beside + 3 below + diagonal) / 16.
void StdReduceBayer2x(const uint16_t* nearRow, const uint16_t* farRow, uint16_t* __restrict out, int count) {
    const auto column = [&](ptrdiff_t x) { return static_cast<uint16_t>(3 * nearRow[x] + farRow[x]); };
    for (ptrdiff_t block = 0; block < count / 2; ++block) {
        out[2 * block] = (3 * column(4 * block) + column(4 * block + 2)) >> 4;
        out[2 * block + 1] = (3 * column(4 * block + 3) + column(4 * block + 1)) >> 4;
    }
}

}  // namespace

void StdMirrorPad(uint16_t* row, Extent known, Extent wanted) {
    for (int x = wanted.first; x < known.first; ++x) row[x] = row[Mirror(x, known)];
    for (int x = known.end; x < wanted.end; ++x) row[x] = row[Mirror(x, known)];
}

MosaicWindow::MosaicWindow(const RawMosaic& mosaic, const StdGeometry& geometry,
                           const StdPreprocessBayer& preprocess, int reductions, RowPool& pool)
    : mosaic_(mosaic),
      geometry_(geometry),
      preprocess_(preprocess),
      reductions_(reductions),
      unpacked_(pool.Take(geometry.x.readable.Size())),
      gains_(pool.Take<float>(geometry.x.readable.Size())) {
    for (int step = 0; step < reductions; ++step) {
        const int width = geometry.x.windowSize * geometry.bayerScale >> step;
        unreduced_[step] = {pool.Take(width).data(), pool.Take(width).data()};
    }
}

void MosaicWindow::FillRow(int y, uint16_t* out) {
    FillReducedRow(reductions_, Mirror(y, {0, geometry_.y.windowSize}), out);
}

// The window has the left margin on the right too, and the top one below, which the frame may lack.
void MosaicWindow::FillFullSizeRow(int y, uint16_t* out) {
    const StdAxis& columns = geometry_.x;
    const int row = Mirror(geometry_.y.windowOrigin + y, geometry_.y.readable);
    const Extent known = {columns.readable.first - columns.windowOrigin,
                          columns.readable.end - columns.windowOrigin};
    const uint16_t* samples = mosaic_.Run(row, columns.readable.first, unpacked_);
    preprocess_.Run(samples, row, columns.readable.first, gains_, {out + known.first, unpacked_.size()});
    StdMirrorPad(out, known, {0, columns.windowSize * geometry_.bayerScale});
}

void MosaicWindow::FillReducedRow(int reductions, int y, uint16_t* out) {
    if (reductions == 0) {
        FillFullSizeRow(y, out);
        return;
    }
    const auto [nearRow, farRow] = unreduced_[reductions - 1];
    const int blockTop = y / 2 * 4;
    const bool upper = y % 2 == 0;
    FillReducedRow(reductions - 1, blockTop + (upper ? 0 : 3), nearRow);
    FillReducedRow(reductions - 1, blockTop + (upper ? 2 : 1), farRow);
    Vectorized<StdReduceBayer2x>(nearRow, farRow, out, geometry_.x.windowSize << (reductions_ - reductions));
}

}  // namespace pav
