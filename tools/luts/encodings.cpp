#include "luts/encodings.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "core/transfer_functions.h"

namespace pav {
namespace {

constexpr Encoding LegalRange(std::string_view name, double (*signalOf)(double)) {
    return {name, signalOf, 64 * 64, 876 * 64, 65535};
}

double ExactPQ(double luminance) {
    return LuminanceToPQ(luminance);
}

// PQ and HLG are only ever converted to themselves, so their unit of light does not matter.
constexpr Encoding kEncodings[] = {
    {"OrsanLog", LinearToOrsanLog, 16 * 256, (254 - 16) * 256, 254 * 256},
    {"DCI", LinearToRolloff, 0, 65535, 65535},
    LegalRange("OrsanLog2", LinearToOrsanLog2),
    LegalRange("OrsanLog3", LinearToOrsanLog3),
    LegalRange("BT709", LinearToBT709),
    LegalRange("Halvo", LinearToWide),
    LegalRange("ST2084", ExactPQ),
    LegalRange("BT2100PQ", ExactPQ),
    LegalRange("BT2100HLG", SceneToHLG),
};

}  // namespace

uint16_t Encoding::Encode(double linear) const {
    const double code = signalOf(linear) * range + black + 0.5;
    return code > 0 ? static_cast<uint16_t>(std::min(code, highest))
                    : 0;  // also for a signal that is no number
}

// A cube has only 33 codes to decode, so bisection serves in place of an inverse of each curve.
double Encoding::Decode(double code) const {
    const double signal = (code - black) / range;
    double below = -1;
    double above = 256;
    for (int step = 0; step < 80; ++step) {
        const double middle = (below + above) / 2;
        (signalOf(middle) >= signal ? above : below) = middle;
    }
    return above;
}

const Encoding& FindEncoding(std::string_view name) {
    for (const Encoding& encoding : kEncodings) {
        if (encoding.name == name) return encoding;
    }
    throw std::invalid_argument("unknown gamma " + std::string(name));
}

}  // namespace pav
