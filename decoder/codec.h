#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

/// A small lossless codec for Bayer mosaics.
///
/// A stream is a StreamHeader followed by four tiles, one for each place in the 2 x 2 colour-filter cell. A
/// tile codes its plane row by row as differences from the row above, folded so that small ones of either
/// sign are small numbers. Every 32 of them make a block: one byte giving their width in bits, then 32 values
/// of that width. Everything is little-endian.
namespace pav::codec {

inline constexpr uint32_t kTileCount = 4;
inline constexpr uint32_t kMagic = 0x34564150;  // "PAV4"
inline constexpr uint32_t kBlockSamples = 32;

struct StreamHeader {
    uint32_t magic;
    uint32_t width;  ///< of the mosaic; even
    uint32_t height;
    std::array<uint32_t, kTileCount> tileBytes;
    std::array<uint32_t, kTileCount> tileChecksums;
};

struct Tile {
    std::span<const uint8_t> bytes;
    uint32_t checksum = 0;
};
using Tiles = std::array<Tile, kTileCount>;

uint32_t Checksum(std::span<const uint8_t> bytes);

/// `width` and `height` are even.
std::vector<uint8_t> EncodeMosaic(std::span<const uint16_t> mosaic, uint32_t width, uint32_t height);

/// Finds the tiles of a mosaic of this size. A stream that passes is at least a 64th as long as the mosaic,
/// so a small file cannot ask for much memory. Bytes behind the last tile are ignored.
std::optional<Tiles> FindTiles(std::span<const uint8_t> stream, uint32_t width, uint32_t height);

/// Fills a plane with rows of `width` samples; false when the tile is damaged.
bool DecodeTile(const Tile& tile, uint32_t width, std::span<uint16_t> plane);

}  // namespace pav::codec
