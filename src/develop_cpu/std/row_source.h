#pragma once

#include <array>
#include <cstdint>

#include "develop_cpu/common/row_pool.h"
#include "develop_cpu/common/row_sink.h"

namespace pav {

/// A row after the Bayer passes. The three colours are equally soft; what `sharpGreen` has more than
/// `smooth.green` is the detail that they all get back.
struct InterpolatedRow {
    static constexpr size_t kPlanes = 4;

    RgbRow smooth;
    uint16_t* sharpGreen;

    static InterpolatedRow TakeFrom(RowPool& pool, int count) {
        return {pool.TakeRgb(count), pool.Take(count).data()};
    }
    std::array<uint16_t*, kPlanes> Planes() const {
        return {smooth.red, smooth.green, smooth.blue, sharpGreen};
    }
};

/// Gives one worker a fixed range of columns from any row of the picture, or of its mirrored surroundings.
class StdRowSource {
public:
    virtual ~StdRowSource() = default;

    /// Cheapest when `y` is one more than at the call before.
    virtual void FillRow(int y, const InterpolatedRow& out) = 0;
};

}  // namespace pav
