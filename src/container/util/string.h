#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "container/util/object.h"

namespace pav {

/// How 8-bit text is encoded. Any value but `kAnsi` means UTF-8.
enum class CodePage : uint32_t { kUtf8 = 0, kAnsi = 2 };

/// An owned UTF-16 text, or no text at all, which is not the same as an empty one.
class CUString : public CUObject {
public:
    CUString() = default;

    /// Takes `text` up to its first zero byte, if it has one. Without memory for it the string has no text.
    explicit CUString(std::string_view text, CodePage codePage = CodePage::kUtf8);

    void Assign(std::u16string_view text) { text_ = text; }
    const std::optional<std::u16string>& Text() const { return text_; }

    /// A string without text equals nothing, not even itself.
    bool EqualsIgnoringCase(const CUString& other) const;

    /// A copy of this string.
    std::shared_ptr<CUString> ToString() const override;

private:
    std::optional<std::u16string> text_;
};

}  // namespace pav
