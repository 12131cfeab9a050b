#pragma once

#include <cstdint>
#include <span>

#include "core/params.h"

namespace pav {

/// Whether the request has its mosaic halved in height before the chain runs. Asks the tuning library.
bool AveragesLinePairs(const PavResParam& resParam);

/// Halves the height of the first `rows` rows of a mosaic in place, keeping its colour-filter pattern. The
/// result takes the upper half of those rows, and the lower half becomes zero. A frame gives all its rows
/// but the last two. Returns how many rows of the result hold picture: an odd last one stays zero.
int AverageLinePairs(std::span<uint16_t> mosaic, int width, int rows);

}  // namespace pav
