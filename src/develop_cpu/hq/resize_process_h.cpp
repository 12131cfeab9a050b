/*
 * Swaps the two buffer sets so that the RGB planes become the source, then packs every second
 * sample of each row into the other set.
 */
#include "develop_cpu/hq/resize_process_h.h"

#include <utility>

#include "core/vectorize.h"
#include "develop_cpu/common/row_functions.h"

namespace pav {

void PavHQ_ResizeProcess_H::Run(PavHQProcContext& context, const Area& area) const {
    std::swap(context.work, context.planes);
    for (const size_t k : {kRed, kGreen, kBlue}) {
        context.planes[k].Cover(area);
        for (int y = area.top; y < area.bottom; ++y) {
            // With a first column of 10, column 13 is read from column 16.
            Vectorized<EvenColumnsRow>(context.work[k].At(SourceColumn(area.left), y),
                                       context.planes[k].At(area.left, y), area.Width());
        }
    }
}

}  // namespace pav
