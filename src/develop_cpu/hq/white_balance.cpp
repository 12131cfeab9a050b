/*
 * Works out one look-up table for each of the four Bayer phases when the step is made, so that Run
 * only has to map each row of the mosaic through two of them.
 */
#include "develop_cpu/hq/white_balance.h"

#include "develop_cpu/hq/balance_table.h"

namespace pav {

PavHQ_WhiteBalance::PavHQ_WhiteBalance(const PavFrameRecord& frame) : pattern_(frame.block.cfaPattern) {
    for (const size_t phase : {kR, kG1, kG2, kB}) {
        tables_[phase] = BalanceTable(frame, PhaseGainOf(frame.block, phase));
    }
}

void PavHQ_WhiteBalance::Run(PavHQProcContext& context, const Area& area) const {
    for (int y = area.top; y < area.bottom; ++y) {
        uint16_t* row = context.input.At(area.left, y);
        // The tables are picked by position, so an area that starts on an odd column gets them in
        // the right order.
        MapAlternately(TableAt(area.left, y), TableAt(area.left + 1, y), row, row, area.Width());
    }
}

const SampleTable& PavHQ_WhiteBalance::TableAt(int x, int y) const {
    // Greens of red rows and of blue rows have separate gains.
    if (pattern_.IsRedRow(y)) return tables_[pattern_.IsGreen(x, y) ? kG1 : kR];
    return tables_[pattern_.IsGreen(x, y) ? kG2 : kB];
}

}  // namespace pav
