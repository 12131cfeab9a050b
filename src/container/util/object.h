#pragma once

#include <memory>

namespace pav {

class CUString;

/// The root of the frame, stream and lock classes.
class CUObject {
public:
    virtual ~CUObject() = default;

    /// A debugging aid: the object's run-time class name and its address.
    virtual std::shared_ptr<CUString> ToString() const;
};

}  // namespace pav
