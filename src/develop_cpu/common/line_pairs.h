#pragma once

#include <cstdint>
#include <span>

#include "core/params.h"
#include "develop_cpu/common/raw_mosaic.h"
#include "platform/lazy_buffer.h"

namespace pav {

/// Whether the request has its mosaic halved in height before the chain runs. Asks the tuning library.
bool AveragesLinePairs(const PavResParam& resParam);

/// Halves the height of the first `rows` rows of a mosaic in place, keeping its colour-filter pattern. The
/// result takes the upper half of those rows, and the lower half becomes zero. Returns how many rows of the
/// result hold picture: an odd last one stays zero.
int AverageLinePairs(std::span<uint16_t> mosaic, int width, int rows);

/// The mosaic at half its height, made in `memory` from all its rows but the last two.
RawMosaic WithAveragedLinePairs(const RawMosaic& mosaic, LazyBuffer& memory);

}  // namespace pav
