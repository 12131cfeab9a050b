#pragma once

#include <cstdint>

#include "PavSdk.h"

namespace pav {

// What the library knows of itself, of the machine's GPUs and of a reference's last frame. Every pointer is
// the host's own and may be null.

PavError GetSdkInfo(uint16_t* version, uint32_t* depth, uint32_t* code, uint32_t deviceKind,
                    uint32_t processType);

PavError GetGpuSystemInfo(PavGpuSystemInfo* info, uint32_t deviceKind);
PavError GetGpuInfoList(PavGpuInfo* list, uint32_t deviceKind);
PavError GetGpuInfoList(PavGpuInfoDS* list, uint32_t deviceKind);

PavError GetWBGain(PavProcessRef ref, uint32_t* gains);
PavError GetAcesIDT(PavProcessRef ref, uint32_t* illuminant, char* name);
PavError GetColorSpace(PavProcessRef ref, PavColorSpace* colorSpace, char* name);

}  // namespace pav
