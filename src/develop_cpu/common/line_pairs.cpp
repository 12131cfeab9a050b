#include "develop_cpu/common/line_pairs.h"

#include <algorithm>

#include "develop_cpu/tuning_library.h"

namespace pav {
namespace {

// Moves a row an eighth of the way to its neighbour, which evens out the spacing of the averaged rows.
void BlendLinePhase(uint16_t* row, const uint16_t* neighbour, int width) {
    for (int x = 0; x < width; ++x) row[x] = (7 * row[x] + neighbour[x]) / 8;
}

}  // namespace

bool AveragesLinePairs(const PavResParam& resParam) {
    const uint32_t setting = resParam.debayerSetting;
    const bool halved = setting == kDebayerHqHalvedExpanded || setting == kDebayerStdHalvedExpanded ||
                        setting == kDebayerHqHalved || setting == kDebayerStdHalved;
    return halved && TunedValue(TuningProperty::kKeepHalfHeight, 0) != 1;
}

int AverageLinePairs(std::span<uint16_t> mosaic, int width, int rows) {
    const auto row = [&](int y) { return mosaic.data() + static_cast<size_t>(y) * width; };
    const int halved = std::max(rows, 0) / 2;
    int filled = 0;
    for (int y = 0; y < rows - 2 && filled < halved; y += y % 2 == 0 ? 1 : 3, ++filled) {
        std::transform(row(y), row(y + 1), row(y + 2), row(filled), [](int a, int b) { return (a + b) / 2; });
    }
    std::fill(row(filled), row(2 * halved), 0);

    // Each parity runs towards its neighbours, so that they are read before they change.
    for (int i = (halved - 1) / 2 * 2; i >= 2; i -= 2) BlendLinePhase(row(i), row(i - 2), width);
    for (int i = 1; i < halved - 2; i += 2) BlendLinePhase(row(i), row(i + 2), width);
    return filled;
}

RawMosaic WithAveragedLinePairs(const RawMosaic& mosaic, LazyBuffer& memory) {
    const std::span<uint16_t> plane =
        memory.Use<uint16_t>(static_cast<size_t>(mosaic.Width()) * mosaic.Height());
    const uint16_t* samples = mosaic.Run(0, 0, plane);
    if (samples != plane.data()) std::copy_n(samples, plane.size(), plane.data());
    const int rows = AverageLinePairs(plane, mosaic.Width(), mosaic.Height() - 2);
    return {memory.Use(plane.size_bytes()), mosaic.Width(), rows, RawMosaic::kPlainBits};
}

}  // namespace pav
