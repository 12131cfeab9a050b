#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "PavSdk.h"
#include "core/aces_matrices.h"

namespace pav {

/// The ACES input transforms of one way of recording.
struct AcesTransform {
    uint32_t gammaType;
    uint32_t colorSpace;
    std::optional<uint32_t> modelCode;  ///< None stands for every model.
    std::string_view d55Name;
    std::string_view tungstenName;

    std::string_view Name(uint32_t illuminant) const {
        return illuminant == kPavAcesIDT_D55 ? d55Name : tungstenName;
    }
};

/// Null when frames recorded this way cannot be developed to ACES.
const AcesTransform* FindAcesTransform(uint32_t gammaType, uint32_t colorSpace, uint32_t modelCode);

}  // namespace pav
