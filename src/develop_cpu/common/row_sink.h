#pragma once

#include <cstdint>

namespace pav {

/// One row of a picture as three runs of 16-bit samples.
struct RgbRow {
    const uint16_t* red;
    const uint16_t* green;
    const uint16_t* blue;
};

/// Where a chain delivers its finished rows, while they are still in the cache.
class RgbRowSink {
public:
    virtual ~RgbRowSink() = default;

    /// Takes row `y` of the developed image, `validRect.width` pixels long. Every row below
    /// `validRect.height` arrives once, in any order and from several threads at a time.
    virtual void WriteRow(int y, const RgbRow& row) const = 0;
};

}  // namespace pav
