#pragma once

// The formulas that the CPU shares with the GPU kernels, as inline functions of `pav::lapnr`.

#include <algorithm>
#include <cstdlib>

#include "develop_cpu/hq/lapnr/param_set.h"

namespace pav::lapnr {

using std::abs;
using std::clamp;
using std::max;
using std::min;

#define PAV_FUNCTION inline
#define PAV_GLOBAL
#include "develop_cpu/hq/lapnr/formulas.h"
#undef PAV_GLOBAL
#undef PAV_FUNCTION

}  // namespace pav::lapnr
