#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "PavDecoder.h"
#include "codec.h"

namespace pav::codec {

/// What lies behind a decode handle. A step gives false when its input is bad or an earlier step is missing.
class FrameDecoder {
public:
    /// Begins a frame; the planes of the one before are kept for their memory.
    bool Open(const PavCodecParams& params);
    bool SetData(std::span<const uint8_t> stream);
    bool Start(uint32_t planeKind);
    bool DecodeTile(uint32_t tile);
    bool PlaneInfo(uint32_t planeKind, uint32_t& width, uint32_t& height) const;
    bool CopyRows(uint32_t firstRow, uint32_t rowCount, std::span<uint8_t> destination) const;

private:
    /// A plane's width or height at a level; a part of a cell counts as one.
    static uint32_t Reduced(uint32_t length, uint32_t planeKind) { return ((length - 1) >> planeKind) + 1; }

    void Reduce(std::span<uint16_t> plane) const;

    uint32_t width_ = 0;  ///< of a full plane
    uint32_t height_ = 0;
    std::optional<Tiles> tiles_;
    std::optional<uint32_t> planeKind_;
    std::array<bool, kTileCount> decoded_{};
    std::array<std::vector<uint16_t>, kTileCount> planes_;
};

}  // namespace pav::codec
