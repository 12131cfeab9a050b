#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "sdk/info/info_output.h"

namespace pav {

/// None for a code that needs a frame.
std::optional<std::string_view> DisplayName(uint32_t infoCode);

/// kPavError_NotSupported when frames recorded this way have no transform. The gamut of raw frames is not
/// looked at.
PavError WriteAcesName(uint32_t gammaType, uint32_t colorSpace, uint32_t modelCode, uint32_t illuminant,
                       InfoOutput output);

}  // namespace pav
