#pragma once

#include <cstdint>

namespace pav::test {

/// What this process holds, as the system sees it.
struct Usage {
    int64_t heapBytes = 0;     ///< in use
    int64_t addressSpace = 0;  ///< bytes, reserved or committed
    int64_t threads = 0;
    int64_t handles = 0;  ///< open files, and on Windows every other kernel object
    int64_t modules = 0;
};

Usage MeasureUsage();

/// How many modules the library leaves in the process when it is unloaded after use.
extern const int kModulesThatStay;

}  // namespace pav::test
