/*
 * Pads a picture with zero rows down to the height of its valid rectangle.
 */
#include "develop_cpu/common/row_sink.h"

#include <vector>

namespace pav {

void WriteZeroRows(const RgbRowSink& sink, int firstRow, const PavRect& validRect) {
    const auto rows = static_cast<int>(validRect.height);
    if (firstRow >= rows) return;
    const std::vector<uint16_t> zeros(validRect.width);
    // One buffer serves all three channels, since a sink gets only const samples.
    for (int y = firstRow; y < rows; ++y) sink.WriteRow(y, {zeros.data(), zeros.data(), zeros.data()});
}

}  // namespace pav
