#pragma once

#include <cstddef>

namespace pav {

/// Null when that much address space cannot be had.
void* ReserveAddressSpace(size_t bytes);

/// Makes the first `bytes` of a reservation usable. Pages become resident only when they are touched.
bool CommitAddressSpace(void* address, size_t bytes);

void ReleaseAddressSpace(void* address, size_t bytes);

}  // namespace pav
