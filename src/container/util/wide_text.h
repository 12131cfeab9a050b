#pragma once

#include <string>
#include <string_view>

// The wide-text services that CUString needs, with the same results on every platform and in every locale.

namespace pav {

/// UTF-16 for UTF-8; each ill-formed sequence becomes U+FFFD.
std::u16string WidenUtf8(std::string_view text);

/// UTF-16 for text in the ANSI code page, which is taken to be ISO 8859-1.
std::u16string WidenAnsi(std::string_view text);

/// Equality that ignores the case of the letters of ISO 8859-1.
bool EqualIgnoringCase(std::u16string_view a, std::u16string_view b);

}  // namespace pav
