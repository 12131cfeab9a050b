#pragma once

#include <cstdio>
#include <cstdlib>

#include "support/sdk_host.h"

namespace pav::test {

/// For fuzzers of the C interface: aborts, with the library's last error, unless `holds`.
inline void Require(bool holds, const char* what) {
    if (holds) return;
    std::fprintf(stderr, "It does not hold that %s. Last error: %s\n", what, LastErrorText().c_str());
    std::abort();
}

}  // namespace pav::test
