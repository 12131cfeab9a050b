/*
 * Builds a row of smooth colours and sharpened green from five mosaic rows. `FillRow` gets those
 * rows from the ring, filters them vertically into scratch rows, then runs the horizontal passes
 * over the scratch. The scratch rows belong to the object and are overwritten by each call, so one
 * object serves one thread at a time.
 */
#include "develop_cpu/std/demosaic.h"

#include <algorithm>

namespace pav {
namespace {

// A cache line of samples, so that the first column wanted is as well aligned as the row.
constexpr int kPadding = 32;

}  // namespace

// Bit 0 of the pattern gives red's column and bit 1 its row. The exclusive or with the window's
// origin moves that parity into window coordinates: pattern bit 1 at origin 3 gives 0, an even
// column. Ring rows span at least the whole window, since `FillRow` of the window writes into them
// before the mirroring.
StdDemosaic::StdDemosaic(const MosaicWindow& window, const StdGeometry& geometry, const StdSettings& settings,
                         const StdChainPlan& plan, uint32_t cfaPattern, Extent columns, RowPool& pool)
    : window_(window),
      geometry_(geometry),
      settings_(settings),
      plan_(plan),
      redColumn_((static_cast<int>(cfaPattern) ^ geometry.x.windowOrigin) & 1),
      redRow_((static_cast<int>(cfaPattern >> 1) ^ geometry.y.windowOrigin) & 1),
      columns_{columns.first + geometry.x.windowMargin, columns.end + geometry.x.windowMargin},
      ringColumns_{std::min(columns_.first - kFilterReachX, 0),
                   std::max(columns_.end + kFilterReachX, geometry.x.windowSize)},
      ring_([&] { return pool.Take(ringColumns_.Size()).data() - ringColumns_.first; }),
      isOdd_(TakePaddedRow(pool)),
      colors_(TakePaddedRow(pool)),
      verticalGreen_(TakePaddedRow(pool)),
      fullGreen_(TakePaddedRow(pool)) {
    for (int x = -kPadding; x < columns_.Size() + kPadding; ++x) isOdd_[x] = (columns_.first + x) & 1;
}

uint16_t* StdDemosaic::TakePaddedRow(RowPool& pool) const {
    return pool.Take(columns_.Size() + 2 * kPadding).data() + kPadding;
}

bool StdDemosaic::IsRedRow(int windowY) const {
    return (windowY & 1) == redRow_;
}

MosaicRows StdDemosaic::RowsAround(int windowY) {
    const auto fill = [&](int y, uint16_t* row) {
        window_.FillRow(y, row);
        StdMirrorPad(row, {0, geometry_.x.windowSize}, ringColumns_);
    };
    const auto row = [&](int dy) { return ring_.Get(windowY + dy, fill) + columns_.first; };
    // In a red row green has the parity that red lacks; in a blue row it has red's own. Starting
    // `isOdd_` one column later flips the flags without a second row.
    const bool greenIsOdd = IsRedRow(windowY) == (redColumn_ == 0);
    return {row(-2), row(-1), row(0), row(1), row(2), greenIsOdd ? isOdd_ : isOdd_ + 1};
}

void StdDemosaic::FillRow(int y, const InterpolatedRow& out) {
    const int windowY = y + geometry_.y.windowMargin;
    const MosaicRows rows = RowsAround(windowY);
    const int count = columns_.Size();

    // The first two passes also fill the columns that the later ones reach for.
    constexpr int kReach = kFilterReachX - 1;
    // `StdGreenFilter` reads one column to each side, which uses up one column of the ring's
    // reach. The rest must cover the five columns that `StdGreenSharpen` reads.
    StdVerticalFilter(rows.From(-kReach), colors_ - kReach, verticalGreen_ - kReach, count + 2 * kReach);
    StdGreenFilter(rows.From(-kReach), settings_.max, fullGreen_ - kReach, count + 2 * kReach);

    const RgbRow& smooth = out.smooth;
    const bool red = IsRedRow(windowY);
    StdHorizontalFilter(colors_, rows.isGreen, red ? smooth.red : smooth.blue, red ? smooth.blue : smooth.red,
                        count);
    // Either pass has to follow `StdHorizontalFilter`: the rebuild reads the smooth red and blue
    // and then overwrites them.
    if (plan_.twoGreens) {
        StdRebuildFromGreenPhases(verticalGreen_, settings_.greenPhaseWeights, smooth, count);
    } else {
        StdSmoothGreen(verticalGreen_, smooth.green, count);
    }
    StdGreenSharpen(fullGreen_, settings_, out.sharpGreen, count);
    if (plan_.halfHeightDetail) {
        StdAddHalfHeightDetail(rows, verticalGreen_, settings_, out.sharpGreen, count);
    }
}

}  // namespace pav
