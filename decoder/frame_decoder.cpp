/*
 * Turns the four tiles of a frame into colour planes, shrinks them if asked, and weaves them into
 * mosaic rows. Control runs through Open, SetData, Start, DecodeTile and CopyRows, and the
 * optionals and flags left by one step tell the next whether it may run. DecodeTile changes just
 * its own tile's plane and flag, so different tiles can be decoded at once.
 */
#include "frame_decoder.h"

#include <algorithm>
#include <cstring>

namespace pav::codec {
namespace {

constexpr uint32_t kSmallestPlaneKind = 3;

void InterleaveRow(const uint16_t* __restrict even, const uint16_t* __restrict odd, size_t count,
                   uint8_t* __restrict out) {
    for (size_t x = 0; x < count; ++x) {
        // The even sample takes the low half, so it comes first in memory on a little-endian
        // machine. memcpy is used because `out` need not be aligned.
        const uint32_t pair = even[x] | uint32_t{odd[x]} << 16;
        std::memcpy(out + x * sizeof pair, &pair, sizeof pair);
    }
}

}  // namespace

bool FrameDecoder::Open(const PavCodecParams& params) {
    width_ = params.width / 2;
    height_ = params.height / 2;
    tiles_.reset();
    planeKind_.reset();
    decoded_ = {};
    return params.tileCount == kTileCount && width_ > 0 && height_ > 0 &&
           (params.width | params.height) % 2 == 0;
}

bool FrameDecoder::SetData(std::span<const uint8_t> stream) {
    tiles_ = FindTiles(stream, 2 * width_, 2 * height_);
    return tiles_.has_value();
}

bool FrameDecoder::Start(uint32_t planeKind) {
    if (!tiles_ || planeKind > kSmallestPlaneKind) return false;
    // Planes get the full size at every level, since reduction happens in place after decoding.
    for (std::vector<uint16_t>& plane : planes_) plane.resize(size_t{width_} * height_);
    planeKind_ = planeKind;
    decoded_ = {};
    return true;
}

bool FrameDecoder::DecodeTile(uint32_t tile) {
    if (!tiles_ || !planeKind_ || tile >= kTileCount) return false;
    decoded_[tile] = codec::DecodeTile((*tiles_)[tile], width_, planes_[tile]);
    if (decoded_[tile] && *planeKind_ > 0) Reduce(planes_[tile]);
    return decoded_[tile];
}

// Each cell becomes its mean. That works in place, as a mean is stored no later than its cell begins.
void FrameDecoder::Reduce(std::span<uint16_t> plane) const {
    const size_t cell = size_t{1} << *planeKind_;
    size_t next = 0;
    for (size_t top = 0; top < height_; top += cell) {
        for (size_t left = 0; left < width_; left += cell) {
            // Cells at the right and bottom may be cut: a width of 5 at level 1 gives columns of
            // 2, 2 and 1, matching Reduced(5, 1) = 3.
            const size_t rows = std::min(cell, height_ - top);
            const size_t columns = std::min(cell, width_ - left);
            // Starting at half the divisor rounds to nearest: four samples adding up to 10 give
            // (10 + 2) / 4 = 3.
            size_t sum = rows * columns / 2;
            for (size_t y = top; y < top + rows; ++y) {
                for (size_t x = left; x < left + columns; ++x) sum += plane[y * width_ + x];
            }
            plane[next++] = static_cast<uint16_t>(sum / (rows * columns));
        }
    }
}

bool FrameDecoder::PlaneInfo(uint32_t planeKind, uint32_t& width, uint32_t& height) const {
    if (planeKind > kSmallestPlaneKind) return false;
    width = Reduced(width_, planeKind);
    height = Reduced(height_, planeKind);
    return true;
}

bool FrameDecoder::CopyRows(uint32_t firstRow, uint32_t rowCount, std::span<uint8_t> destination) const {
    // Four set flags also prove that planeKind_ holds a value, because Open and Start clear them
    // and DecodeTile needs it.
    if (std::find(decoded_.begin(), decoded_.end(), false) != decoded_.end()) return false;
    const size_t width = Reduced(width_, *planeKind_);
    const size_t mosaicRowBytes = 2 * width * sizeof(uint16_t);
    // The sum is widened to 64 bits so that a huge firstRow cannot wrap past the check.
    if (uint64_t{firstRow} + rowCount > Reduced(height_, *planeKind_)) return false;
    if (destination.size() / (2 * mosaicRowBytes) < rowCount) return false;

    uint8_t* out = destination.data();
    for (size_t y = firstRow; y < firstRow + rowCount; ++y) {
        for (uint32_t tile = 0; tile < kTileCount; tile += 2, out += mosaicRowBytes) {
            InterleaveRow(&planes_[tile][y * width], &planes_[tile + 1][y * width], width, out);
        }
    }
    return true;
}

}  // namespace pav::codec
