#pragma once

#include <cstdint>
#include <string_view>

namespace pav {

/// A gamma together with the 16-bit code range in which the tone curves deliver it.
struct Encoding {
    std::string_view name;
    double (*signalOf)(double linear);  ///< increasing
    double black;                       ///< the code of signal 0
    double range;                       ///< codes from signal 0 to signal 1
    double highest;

    uint16_t Encode(double linear) const;
    double Decode(double code) const;
};

/// By its name in a LUT's name; an unknown one throws std::invalid_argument.
const Encoding& FindEncoding(std::string_view name);

}  // namespace pav
