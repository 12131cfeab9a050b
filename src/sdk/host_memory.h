#pragma once

#include <cstdint>

#include "PavSdk.h"

namespace pav {

// Memory that passes into the host's ownership and comes back to be freed.

PavError PavAllocateCore(void** buffer, int32_t size, uint32_t deviceKind);
PavError PavDeallocateCore(void* buffer, uint32_t deviceKind);

PavError DeviceAllocate(PavProcessRef ref, void** buffer, uint32_t size, uint32_t bufferType,
                        uint32_t deviceBit);
PavError DeviceDeallocate(PavProcessRef ref, void* buffer);

}  // namespace pav
