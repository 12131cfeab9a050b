#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace pav::lapnr {

using TuningSection = std::map<std::string, int32_t, std::less<>>;
using TuningSections = std::map<std::string, TuningSection, std::less<>>;

/// Reads `[section]` headers and `key = value;` lines, with the comments of C and C++, up to the first zero
/// byte. What it does not understand it skips. The last value of a key wins, and one that is no number is 0.
TuningSections ParseTuningText(std::string_view text);

}  // namespace pav::lapnr
