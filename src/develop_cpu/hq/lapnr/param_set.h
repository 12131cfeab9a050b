/*
 * Puts the C records into the namespace and pins their size.
 */
#pragma once

namespace pav::lapnr {

#include "develop_cpu/hq/lapnr/records.h"

// 1872 ints without padding.
static_assert(sizeof(LAPNR_PARAM_SET_T) == 7488);

}  // namespace pav::lapnr
