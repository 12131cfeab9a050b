#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace pav {

/// The resource file `file`, which may be empty, with `binary` in row `row` and its other binaries kept.
std::vector<uint8_t> StoreProgramBinary(std::span<const uint8_t> file, size_t row,
                                        std::span<const uint8_t> binary);

/// The checksum file that lies beside a fallback file of `binary`.
std::vector<uint8_t> ChecksumFileOf(std::span<const uint8_t> binary);

}  // namespace pav
