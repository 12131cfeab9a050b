#pragma once

#include <array>
#include <cstdint>

namespace pav {

/// The sensor's shading registers, as both kinds of frame carry them.
struct ShadingRegisters {
    uint32_t firstWord;                  ///< of unknown meaning
    std::array<uint32_t, 2> parameters;  ///< they scale the squared radius to an index into `table`
    std::array<uint16_t, 256> table;     ///< gains; 512 is 1.0
};

using _PavMt1RshdReg = ShadingRegisters;
using ZUL_RSHDW_REG_DATA_T = ShadingRegisters;

}  // namespace pav
