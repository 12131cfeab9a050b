#pragma once

#include <cstddef>

namespace pav::bench {

/// The process's resident memory, in millions of bytes.
double ResidentMegabytes();

/// The largest request to `operator new`, in this program or in the library, since the last call.
size_t TakeLargestAllocation();

}  // namespace pav::bench
