#pragma once

#include <cstdint>

#include "develop_cpu/std/chain_plan.h"
#include "develop_cpu/std/filters.h"
#include "develop_cpu/std/mosaic_window.h"
#include "develop_cpu/std/row_source.h"

namespace pav {

/// The Bayer passes, swept over a ring of five mosaic rows.
class StdDemosaic final : public StdRowSource {
public:
    /// `columns` is in picture coordinates. `geometry`, `settings` and `plan` must outlive this object.
    StdDemosaic(const MosaicWindow& window, const StdGeometry& geometry, const StdSettings& settings,
                const StdChainPlan& plan, uint32_t cfaPattern, Extent columns, RowPool& pool);

    void FillRow(int y, const InterpolatedRow& out) override;

private:
    /// A row for `columns_`, with room for the filters' reach on both sides.
    uint16_t* TakePaddedRow(RowPool& pool) const;
    bool IsRedRow(int windowY) const;
    MosaicRows RowsAround(int windowY);

    MosaicWindow window_;
    const StdGeometry& geometry_;
    const StdSettings& settings_;
    const StdChainPlan& plan_;
    int redColumn_;  ///< parity, in the window
    int redRow_;
    Extent columns_;      ///< in the window
    Extent ringColumns_;  ///< the window, and what the filters read beside it
    RowRing<uint16_t*, 5> ring_;
    uint16_t* isOdd_;
    uint16_t* colors_;
    uint16_t* verticalGreen_;
    uint16_t* fullGreen_;
};

}  // namespace pav
