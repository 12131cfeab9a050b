#pragma once

namespace pav {

/// A global whose destructor never runs.
///
/// What the library holds is freed by PavTerminateSDK. When a host exits without it, the drivers and
/// libraries behind that state may be gone already, and calling into them would crash the exit.
template <class T>
union NoDestroy {
    constexpr NoDestroy() : value() {}
    ~NoDestroy() {}

    T value;
};

}  // namespace pav
