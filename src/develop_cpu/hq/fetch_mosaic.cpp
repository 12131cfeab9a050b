/*
 * Fills the input plane with corrected mosaic samples for an area that may reach past the window.
 * Rows outside it are read from their mirror rows, while columns outside it are copied within the
 * plane afterwards.
 */
#include "develop_cpu/hq/fetch_mosaic.h"

#include <algorithm>
#include <array>

#include "develop_cpu/common/mirror.h"

namespace pav {
namespace {

// `area`, widened to hold the columns of `window` that it shows in the mirror.
Area WithMirrorSources(Area area, const Area& window) {
    const int before = window.left - area.left;
    const int after = area.right - window.right;
    // With a window from 8 to 100 and an area from 0 to 4, `before` is 8 and the right edge moves
    // to 17, so columns 8 to 16 are held too.
    if (before > 0) area.right = std::max(area.right, std::min(window.left + before + 1, window.right));
    if (after > 0) area.left = std::min(area.left, std::max(window.right - after - 1, window.left));
    return area;
}

}  // namespace

void PavHQ_FetchMosaic::Run(PavHQProcContext& context, const Area& area) const {
    const Area covered = WithMirrorSources(area, window_);
    context.input.Cover(covered);
    const Area real{std::max(covered.left, window_.left), area.top, std::min(covered.right, window_.right),
                    area.bottom};
    ForEachRun(real, [&](int x, int y, int count) {
        std::array<uint16_t, kRunLength> unpacked;
        // The correction is given the row that the samples come from, but the result is stored at
        // `y`.
        const int row = Mirror(y, {window_.top, window_.bottom});
        const uint16_t* raw = mosaic_.Run(row, x, std::span(unpacked).first(count));
        correction_.CorrectRawMosaic(raw, x, row, count, context.input.At(x, y));
    });
    for (int y = area.top; y < area.bottom; ++y) MirrorBorderColumns(context.input, y);
}

void PavHQ_FetchMosaic::MirrorBorderColumns(WorkPlane& input, int y) const {
    const auto fill = [&](int x) {
        *input.At(x, y) = *input.At(Mirror(x, {window_.left, window_.right}), y);
    };
    for (int x = input.Covered().left; x < window_.left; ++x) fill(x);
    for (int x = window_.right; x < input.Covered().right; ++x) fill(x);
}

}  // namespace pav
