#pragma once

#include <array>
#include <cstdint>

namespace pav {

// The constant tables of the high-quality chain, which GPU contexts upload too. Each is built on first use.

using Table14 = std::array<uint16_t, 16384>;

/// From 14-bit linear raw, black at 512, to the log-like code in which the chain demosaics it.
const Table14& RawTransferTable();

/// The way back; both tables are read off one curve. It ends at 16815, above the 14-bit range.
const Table14& RawLinearisationTable();

/// The noise level that the edge step ignores, by 14-bit brightness / 16.
const std::array<int32_t, 1024>& EdgeNoiseRamp();

/// Pseudo-random values of 15 bits, from which the raw correction takes its dither.
const std::array<int32_t, 4096>& DitherTable();

}  // namespace pav
