/*
 * Writes the streams that the decoder reads. EncodeMosaic leaves room for the header, appends the
 * four planes through AppendTile, and fills the header in last, when lengths and checksums are
 * known.
 */
#include <bit>
#include <cstring>

#include "codec.h"

namespace pav::codec {
namespace {

using Block = std::array<uint16_t, kBlockSamples>;

// 0, -1, 1, -2, ... become 0, 1, 2, 3, ...
uint16_t Fold(int16_t difference) {
    // The extreme still fits: -32768 becomes 65535.
    return static_cast<uint16_t>(difference >= 0 ? 2 * difference : -2 * difference - 1);
}

void AppendBlock(const Block& block, std::vector<uint8_t>& stream) {
    uint32_t all = 0;
    // The OR is as wide as the widest value: 5 and 9 give 13, so 4 bits. A block of zeros has
    // width 0 and is its width byte alone.
    for (const uint16_t value : block) all |= value;
    const auto bits = static_cast<uint8_t>(std::bit_width(all));
    stream.push_back(bits);

    uint32_t held = 0;
    uint32_t heldBits = 0;
    for (const uint32_t value : block) {
        held |= value << heldBits;
        // Nothing is left over at the end, as 32 values of any width fill whole bytes.
        for (heldBits += bits; heldBits >= 8; heldBits -= 8, held >>= 8) stream.push_back(held & 0xFF);
    }
}

// `first` is the plane's first sample inside the mosaic.
void AppendTile(const uint16_t* first, size_t width, size_t height, std::vector<uint8_t>& stream) {
    const auto at = [&](size_t x, size_t y) { return first[2 * y * (2 * width) + 2 * x]; };
    for (size_t y = 0; y < height; ++y) {
        for (size_t start = 0; start < width; start += kBlockSamples) {
            Block block{};
            for (size_t x = start; x < std::min(start + kBlockSamples, width); ++x) {
                // The difference wraps to 16 bits: 65535 below 0 is coded as -1. Places past the
                // row's end stay zero and never widen the block.
                block[x - start] = Fold(static_cast<int16_t>(at(x, y) - (y > 0 ? at(x, y - 1) : 0)));
            }
            AppendBlock(block, stream);
        }
    }
}

}  // namespace

std::vector<uint8_t> EncodeMosaic(std::span<const uint16_t> mosaic, uint32_t width, uint32_t height) {
    StreamHeader header{kMagic, width, height};
    std::vector<uint8_t> stream(sizeof header);
    for (uint32_t tile = 0; tile < kTileCount; ++tile) {
        const size_t start = stream.size();
        // Tile 3, for example, starts at width + 1, the second sample of the second row.
        AppendTile(&mosaic[tile / 2 * width + tile % 2], width / 2, height / 2, stream);
        header.tileBytes[tile] = static_cast<uint32_t>(stream.size() - start);
        header.tileChecksums[tile] = Checksum(std::span(stream).subspan(start));
    }
    std::memcpy(stream.data(), &header, sizeof header);
    return stream;
}

}  // namespace pav::codec
