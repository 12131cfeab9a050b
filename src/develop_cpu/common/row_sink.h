#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "PavSdk.h"

namespace pav {

/// One row of a picture as three runs of samples, which lie in somebody else's memory.
template <class Sample>
struct RgbRowView {
    Sample* red;
    Sample* green;
    Sample* blue;
    /// The table that every sample is still to be looked up in, a value beyond it taking its last entry;
    /// empty when the samples are final. Only a sink that `TakesCurves()` is given a row with one.
    std::span<const uint16_t> curve{};

    std::array<Sample*, 3> Channels() const { return {red, green, blue}; }
    RgbRowView From(int x) const { return {red + x, green + x, blue + x, curve}; }

    operator RgbRowView<const Sample>() const { return {red, green, blue, curve}; }
};

using RgbRow = RgbRowView<uint16_t>;
using ConstRgbRow = RgbRowView<const uint16_t>;

/// Where a chain delivers its finished rows, while they are still in the cache.
class RgbRowSink {
public:
    virtual ~RgbRowSink() = default;

    /// Takes row `y` of the developed image, `validRect.width` pixels long. Every row below
    /// `validRect.height` arrives once, in any order and from several threads at a time.
    virtual void WriteRow(int y, const ConstRgbRow& row) const = 0;

    /// Whether the rows may come with the curve of their last look-up, which the sink does while it packs
    /// them. Said by whoever knows that the sink hands every sample to the packers.
    bool TakesCurves() const { return takesCurves_; }
    void TakeCurves() { takesCurves_ = true; }

private:
    bool takesCurves_ = false;
};

/// Delivers the rows from `firstRow` on as zeros, for a setting that leaves the picture at half its height.
void WriteZeroRows(const RgbRowSink& sink, int firstRow, const PavRect& validRect);

}  // namespace pav
