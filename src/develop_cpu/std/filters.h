#pragma once

#include <cstdint>

#include "develop_cpu/common/row_sink.h"
#include "develop_cpu/std/settings.h"

namespace pav {

// The interpolation filters, a row at a time. Their pointers are those of a common column, and they read as
// far to its left and beyond `count` as they reach. No input may exceed `StdSettings::max`.
//
// A mosaic row holds green and its own colour, red or blue; the rows beside it hold the other colour.

/// How far the filters reach together.
inline constexpr int kFilterReachX = 6;

/// Five rows of the corrected mosaic, and which columns of the middle one are green.
struct MosaicRows {
    const uint16_t* above2;
    const uint16_t* above;
    const uint16_t* centre;
    const uint16_t* below;
    const uint16_t* below2;
    const uint16_t* isGreen;

    MosaicRows From(int x) const {
        return {above2 + x, above + x, centre + x, below + x, below2 + x, isGreen + x};
    }
};

/// Fills every column's two colours in from above and below. `colors` has the row's own colour where the
/// mosaic has it, and the other colour between.
void StdVerticalFilter(const MosaicRows& rows, uint16_t* colors, uint16_t* green, int count);

/// Spreads each of the two colours over all columns. Reaches 2 columns.
void StdHorizontalFilter(const uint16_t* colors, const uint16_t* isGreen, uint16_t* own, uint16_t* other,
                         int count);

/// The green of `StdVerticalFilter`, as blurred as red and blue are. Reaches 2 columns.
void StdSmoothGreen(const uint16_t* green, uint16_t* smooth, int count);

/// Green at every site, with the recorded greens untouched. Reaches 1 column.
void StdGreenFilter(const MosaicRows& rows, int max, uint16_t* green, int count);

/// Sharpens the green of `StdGreenFilter`. Reaches 5 columns.
void StdGreenSharpen(const uint16_t* green, const StdSettings& settings, uint16_t* sharp, int count);

/// In place of `StdSmoothGreen`: spreads the two green phases apart, and rebuilds all three colours from the
/// phase that lies nearer to red and to blue. Reaches 2 columns.
void StdRebuildFromGreenPhases(const uint16_t* green, GreenPhaseWeights weights, const RgbRow& row,
                               int count);

/// Adds the half-height detail and `sharpGreenBias` to `sharp`. `green` is that of `StdVerticalFilter`.
/// Reaches 3 columns.
void StdAddHalfHeightDetail(const MosaicRows& rows, const uint16_t* green, const StdSettings& settings,
                            uint16_t* sharp, int count);

}  // namespace pav
