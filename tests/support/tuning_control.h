#pragma once

#include <stdexcept>

#include "develop_cpu/tuning_library.h"
#include "platform/paths.h"
#include "platform/shared_library.h"

namespace pav::test {

/// Sets the properties of the tuning library beside a program made by pav_add_tuned_test. They hold until
/// this object goes.
class TuningControl {
public:
    TuningControl() {
        if (!library_.Bind(set_, "PavHQP_Set") || !library_.Bind(clear_, "PavHQP_Clear") ||
            !library_.Bind(openCount_, "PavHQP_OpenCount")) {
            throw std::runtime_error("no tuning library lies beside this program");
        }
    }
    ~TuningControl() { clear_(); }

    /// `value` is an int32_t, or an array as long as the property.
    template <class Value>
    void Set(TuningProperty property, const Value& value) const {
        set_(static_cast<uint32_t>(property), &value, sizeof value);
    }

    /// Calls of PavHQP_Initialize less calls of PavHQP_Terminate.
    int OpenCount() const { return openCount_(); }

private:
    SharedLibrary library_{HostExecutablePath(LibraryFileName("PavHQ_Prm"))};
    void (*set_)(uint32_t, const void*, size_t) = nullptr;
    void (*clear_)() = nullptr;
    int (*openCount_)() = nullptr;
};

}  // namespace pav::test
