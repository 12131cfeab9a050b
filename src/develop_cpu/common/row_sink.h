#pragma once

#include <array>
#include <cstdint>

namespace pav {

/// One row of a picture as three runs of 16-bit samples.
struct RgbRow {
    const uint16_t* red;
    const uint16_t* green;
    const uint16_t* blue;

    RgbRow From(int x) const { return {red + x, green + x, blue + x}; }
};

/// A row that is still being worked on.
struct RgbRuns {
    uint16_t* red;
    uint16_t* green;
    uint16_t* blue;

    std::array<uint16_t*, 3> Channels() const { return {red, green, blue}; }
    RgbRuns From(int x) const { return {red + x, green + x, blue + x}; }
    operator RgbRow() const { return {red, green, blue}; }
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
