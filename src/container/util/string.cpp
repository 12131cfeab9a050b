/*
 * Converts 8-bit text to owned UTF-16 through the wide-text functions and turns a lack of memory
 * into the state without text.
 */
#include "container/util/string.h"

#include <new>

#include "container/util/wide_text.h"

namespace pav {

CUString::CUString(std::string_view text, CodePage codePage) {
    // Without a zero byte, find gives npos and substr keeps the whole text.
    text = text.substr(0, text.find('\0'));
    try {
        text_ = codePage == CodePage::kAnsi ? WidenAnsi(text) : WidenUtf8(text);
    } catch (const std::bad_alloc&) {
        text_.reset();
    }
}

bool CUString::EqualsIgnoringCase(const CUString& other) const {
    return text_ && other.text_ && EqualIgnoringCase(*text_, *other.text_);
}

std::shared_ptr<CUString> CUString::ToString() const {
    return std::make_shared<CUString>(*this);
}

}  // namespace pav
