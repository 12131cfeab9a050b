/*
 * Checks and unpacks the codec's streams. FindTiles compares the header with the expected size and
 * cuts the stream into four tiles without copying, so the stream must outlive them. DecodeTile
 * then reads a tile block by block through ReadBlock, adds the row above, and verifies the
 * checksum last.
 */
#include <algorithm>
#include <bit>
#include <cstring>
#include <functional>

#include "codec.h"

namespace pav::codec {
namespace {

constexpr uint32_t kWidestValue = 16;

// Even values are the non-negative differences, odd ones the negative: 4 gives 2, and 3 gives ~1,
// which is -2 or 65534 as stored.
uint16_t Unfold(uint32_t value) {
    return static_cast<uint16_t>(value % 2 == 0 ? value / 2 : ~(value / 2));
}

// Takes one block from the front of `bytes` and turns its first values into differences.
bool ReadBlock(std::span<const uint8_t>& bytes, std::span<uint16_t> differences) {
    if (bytes.empty() || bytes.front() > kWidestValue) return false;
    const uint32_t bits = bytes.front();
    const size_t length = bits * kBlockSamples / 8;
    // The width byte counts too: 5 bits need 20 bytes of values, so 21 must be there.
    if (length >= bytes.size()) return false;

    // With a word to spare, so that every value is one load.
    std::array<uint8_t, kWidestValue * kBlockSamples / 8 + sizeof(uint32_t)> packed{};
    std::copy_n(bytes.begin() + 1, length, packed.begin());
    bytes = bytes.subspan(1 + length);
    for (size_t i = 0; i < differences.size(); ++i) {
        uint32_t word = 0;
        std::memcpy(&word, &packed[i * bits / 8], sizeof word);
        // At 5 bits, value 3 starts at bit 15, which is byte 1 shifted by 7. A shift of 7 and a
        // width of 16 use 23 bits, so one 32-bit word suffices.
        differences[i] = Unfold((word >> (i * bits % 8)) & ((1U << bits) - 1));
    }
    return true;
}

}  // namespace

uint32_t Checksum(std::span<const uint8_t> bytes) {
    // Each step is a bijection of the sum, so damage within one word always shows.
    constexpr uint32_t kOddFactor = 0x9E3779B1;
    uint32_t sum = 1;
    for (; bytes.size() >= sizeof sum; bytes = bytes.subspan(sizeof sum)) {
        uint32_t word = 0;
        std::memcpy(&word, bytes.data(), sizeof word);
        sum = (std::rotl(sum, 5) ^ word) * kOddFactor;
    }
    for (const uint8_t byte : bytes) sum = (sum ^ byte) * kOddFactor;
    return sum;
}

std::optional<Tiles> FindTiles(std::span<const uint8_t> stream, uint32_t width, uint32_t height) {
    StreamHeader header{};
    if (stream.size() < sizeof header) return std::nullopt;
    std::memcpy(&header, stream.data(), sizeof header);
    if (header.magic != kMagic || header.width != width || header.height != height) return std::nullopt;
    stream = stream.subspan(sizeof header);

    // A block takes at least its width byte, which gives the shortest possible tile. For 4096 x
    // 2160 that is 64 blocks in each of 1080 rows, or 69120 bytes.
    const uint64_t blocks = uint64_t{(width / 2 + kBlockSamples - 1) / kBlockSamples} * (height / 2);
    Tiles tiles;
    for (uint32_t tile = 0; tile < kTileCount; ++tile) {
        const uint32_t length = header.tileBytes[tile];
        if (length < blocks || length > stream.size()) return std::nullopt;
        tiles[tile] = {stream.first(length), header.tileChecksums[tile]};
        stream = stream.subspan(length);
    }
    return tiles;
}

bool DecodeTile(const Tile& tile, uint32_t width, std::span<uint16_t> plane) {
    std::span<const uint8_t> bytes = tile.bytes;
    // `width` must not be zero and must divide the plane's size.
    for (size_t start = 0; start < plane.size(); start += width) {
        const std::span<uint16_t> row = plane.subspan(start, width);
        for (uint32_t x = 0; x < width; x += kBlockSamples) {
            if (!ReadBlock(bytes, row.subspan(x, std::min(kBlockSamples, width - x)))) return false;
        }
        // The sum wraps at 16 bits, which is how negative differences take effect. The row above
        // must already be complete.
        if (start > 0) std::transform(row.begin(), row.end(), row.data() - width, row.begin(), std::plus<>());
    }
    // Bytes left over count as damage. The plane has been written by now, so its contents mean
    // nothing when this is false.
    return bytes.empty() && Checksum(tile.bytes) == tile.checksum;
}

}  // namespace pav::codec
