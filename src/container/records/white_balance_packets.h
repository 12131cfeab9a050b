#pragma once

#include <array>
#include <cstdint>

// Both kinds of frame carry these packets. They store the fields in different orders, and each kind's reader
// puts them here by meaning.

namespace pav {

/// Six colours of four sensor levels each: three as the reference sensor sees them, then the same three as
/// this camera's does. The map between the two triangles carries the reference locus over to this camera.
using WhiteBalancePoints = std::array<int16_t, 24>;

/// The first layout (camera variant 257). The comments give the places among the 39 stored values, for a
/// single-frame file and then for a movie frame.
struct WhiteBalancePacket {
    WhiteBalancePoints measuredPoints;   ///< 0-23
    std::array<int16_t, 2> hueTerms;     ///< 24, 25; in 1/512
    int16_t saturation;                  ///< 26; 256 is 1.0
    std::array<int16_t, 4> shotGains;    ///< 27-30 or 31-34; R, G1, G2, B; 1024 is 1.0
    std::array<int16_t, 4> blackLevels;  ///< 31-34 or 35-38; R, G1, G2, B
    std::array<int16_t, 2> chromaGains;  ///< 35, 36 or 27, 28; the gain is (value + 128) / 128
    std::array<int16_t, 2> afterChroma;  ///< 37, 38 or 29, 30; of unknown meaning
};

/// The second layout (camera variant 258), in stored order.
struct WhiteBalancePacket2 {
    int16_t shotGainR;  ///< the gain of the shot is `shotGainR / levelR`
    int16_t shotGainB;
    int16_t levelR;  ///< the gain that the recorded samples already carry; 1024 is 1.0
    int16_t levelB;
    int16_t levelG;  ///< not stored in a single-frame file, where it reads 0
    int16_t offset;  ///< selects the dither of 14-bit samples; not stored there either
    WhiteBalancePoints measuredPoints;
    std::array<int16_t, 4> blackLevels;      ///< R, G1, G2, B
    std::array<int16_t, 9> referenceGainsR;  ///< the nine points of the reference locus; 128 is 1.0
    std::array<int16_t, 9> referenceGainsB;
    std::array<int32_t, 9> colorMatrix;  ///< row by row; 2048 is 1.0
};

using _PavMt1WhiteBlancePacket = WhiteBalancePacket;
using _PavMt1WhiteBalancePacket2 = WhiteBalancePacket2;
using tagZUL_WB_PACKET_DATA_T = WhiteBalancePacket;
using tagZUL_WB_PACKET_DATA2_T = WhiteBalancePacket2;

}  // namespace pav
