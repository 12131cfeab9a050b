#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "core/frame_record.h"
#include "develop_cpu/common/row_sink.h"
#include "develop_cpu/host/aces_transform.h"

namespace pav {

/// What differs between the picture, its dimmed part and the border around it.
struct OutputConversionParams {
    int shift = 0;            ///< 8- and 10-bit layouts drop this many bits; one more dims them
    uint16_t alpha = 0xFFFF;  ///< of 16-bit RGBA and BGRA
    LinearScale linearScale;  ///< these two serve the ACES layout
    std::array<float, 9> acesMatrix{};
};

/// Pixels `x` to `x + count` of one output row.
struct PixelRun {
    std::span<uint8_t> row;  ///< the whole row, at any address
    int x = 0;
    int count = 0;
};

/// Packs the first `run.count` pixels of `source`. The runs of a row are packed from left to right, because
/// 12-bit neighbours share a byte.
using RowPacker = void (*)(const ConstRgbRow& source, const OutputConversionParams& params,
                           const PixelRun& run);

/// Null for a layout that the library does not write.
RowPacker FindRowPacker(const OutputLayout& layout);

}  // namespace pav
