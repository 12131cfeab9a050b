#pragma once

#include <cstdint>

#include "core/develop_block.h"
#include "core/params.h"

namespace pav {

// The work of the exports of the same names; every pointer is the host's own and may be null.

PavError PavGetFormatIdCore(const void* buffer, uint32_t size, uint32_t* formatId);

PavError PavGetImageInfoCore(uint32_t formatId, const void* buffer, uint32_t size, uint32_t infoCode,
                             void* output);

PavError PavGetOutImageSizeCore(const PavResParam* resParam, uint32_t* width, uint32_t* height,
                                const void* header, uint32_t headerSize);

PavError PavCreateHeaderPackCore(const PavHeaderItem* items, int32_t count, void* out, int32_t outSize,
                                 uint32_t* written);

/// The answers of PavGetAcesIDT and PavGetColorSpace for a prepared frame. `name` may be null.
PavError DescribeAcesIDT(const PavDevelopBlock& block, uint32_t& illuminant, char* name);
void DescribeColorSpace(const PavDevelopBlock& block, PavColorSpace& colorSpace, char* name);

}  // namespace pav
