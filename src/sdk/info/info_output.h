#pragma once

#include <cstdint>
#include <cstring>
#include <functional>
#include <optional>
#include <string_view>
#include <type_traits>

#include "PavSdk.h"
#include "container/single_frame/fixed_text.h"

namespace pav {

/// A host's buffer for one answer. It receives exactly the bytes of that answer, at any alignment.
class InfoOutput {
public:
    explicit InfoOutput(void* buffer) : buffer_(static_cast<char*>(buffer)) {}

    template <class Value>
    PavError Write(const Value& value) const {
        static_assert(std::is_trivially_copyable_v<Value>);
        std::memcpy(buffer_, &value, sizeof(value));
        return kPavError_None;
    }

    /// No value means that the frame lacks the item.
    template <class Value>
    PavError Write(const std::optional<Value>& value) const {
        return value ? Write(*value) : kPavError_InvalidParameter;
    }

    /// As stored, without a terminator of its own.
    template <size_t Width>
    PavError Write(const FixedText<Width>& text) const {
        std::memcpy(buffer_, text.Stored().data(), Width);
        return kPavError_None;
    }

    /// With a terminator.
    PavError Write(std::string_view text) const {
        buffer_[text.copy(buffer_, text.size())] = '\0';
        return kPavError_None;
    }

private:
    char* buffer_;
};

/// A row of a frame kind's table of information codes.
template <class Frame>
struct InfoItem {
    uint32_t code;
    PavError (*write)(const Frame& frame, InfoOutput output);
};

/// The item is `Value`, a field or a function, of the record that `Getter` reads.
template <auto Getter, auto Value, class Frame>
PavError FromRecord(const Frame& frame, InfoOutput output) {
    const auto record = std::invoke(Getter, frame);
    return record ? output.Write(std::invoke(Value, *record)) : kPavError_InvalidParameter;
}

/// The item is a function of the whole frame.
template <auto Value, class Frame>
PavError FromFrame(const Frame& frame, InfoOutput output) {
    return output.Write(Value(frame));
}

/// The item is the same for every frame of the kind.
template <auto Value, class Frame>
PavError Always(const Frame&, InfoOutput output) {
    return output.Write(Value);
}

}  // namespace pav
