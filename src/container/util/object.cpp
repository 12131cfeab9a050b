#include "container/util/object.h"

#include <array>
#include <cinttypes>
#include <cstdio>
#include <typeinfo>

#include "container/util/string.h"

namespace pav {
namespace {

using DebugText = std::array<char, 256>;

// The address is spelled out because the C runtimes disagree on whether "%p" prints a prefix.
DebugText FormatDebugText(const char* className, const void* address) {
    DebugText text{};
    std::snprintf(text.data(), text.size(), "%s(0x%016" PRIXPTR ")", className,
                  reinterpret_cast<uintptr_t>(address));
    return text;
}

}  // namespace

std::shared_ptr<CUString> CUObject::ToString() const {
    const DebugText text = FormatDebugText(typeid(*this).name(), dynamic_cast<const void*>(this));
    return std::make_shared<CUString>(text.data());
}

}  // namespace pav
