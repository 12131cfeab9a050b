/*
 * Hands out runs of a stored frame, using the caller's scratch only where the bytes cannot be read
 * in place as 16-bit samples.
 */
#include "develop_cpu/common/raw_mosaic.h"

#include <cstring>

#include "core/raw_packing.h"

namespace pav {

const uint16_t* RawMosaic::Run(int y, int x, std::span<uint16_t> scratch) const {
    const size_t first = static_cast<size_t>(y) * width_ + x;
    if (packedBits_ != kPlainBits) {
        UnpackRawSamples(bytes_, packedBits_, first, scratch);
        return scratch.data();
    }
    const uint8_t* start = bytes_.data() + first * sizeof(uint16_t);
    if (reinterpret_cast<uintptr_t>(start) % alignof(uint16_t) == 0) {
        return reinterpret_cast<const uint16_t*>(start);
    }
    // A bytewise copy works from an odd address, where reading through a uint16_t pointer is
    // undefined.
    std::memcpy(scratch.data(), start, scratch.size_bytes());
    return scratch.data();
}

}  // namespace pav
