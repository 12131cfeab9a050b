#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string_view>

namespace pav {

/// A text field that takes `Width` bytes in the file and need not be terminated there.
template <size_t Width>
struct FixedText {
    /// The characters before the first zero byte.
    std::string_view Text() const { return chars.data(); }

    /// All the field's bytes, as they were in the file.
    std::span<const char, Width> Stored() const { return std::span(chars).template first<Width>(); }

    std::array<char, Width + 1> chars;  ///< the last is always 0
};

}  // namespace pav
