#pragma once

#include <cstdint>
#include <span>

namespace pav {

/// A stored frame at its decode level, read a run at a time from wherever it lies.
class RawMosaic {
public:
    static constexpr uint32_t kPlainBits = 16;

    /// `packedBits` is 10 or 12 for packed samples, or `kPlainBits`. `bytes` must hold the whole frame.
    RawMosaic(std::span<const uint8_t> bytes, int width, int height, uint32_t packedBits)
        : bytes_(bytes), width_(width), height_(height), packedBits_(packedBits) {}

    int Width() const { return width_; }
    int Height() const { return height_; }

    /// `scratch.size()` samples from column `x` of row `y` on, which must lie inside the frame. They are read
    /// in place when they are plain and aligned, and from `scratch` otherwise. Plain ones may hold any value.
    const uint16_t* Run(int y, int x, std::span<uint16_t> scratch) const;

private:
    std::span<const uint8_t> bytes_;
    int width_;
    int height_;
    uint32_t packedBits_;
};

}  // namespace pav
