#pragma once

#include <cstdint>

#include "develop_cpu/hq/lapnr/param_set.h"

namespace pav::lapnr {

/// The built-in set of a PavNrMode; a mode that names none gets the first.
LAPNR_PARAM_SET_T BuiltInParamSet(uint32_t nrMode);

/// The set for the next frame: that of "slider.ini" beside the library, read anew at every call, or else the
/// built-in one.
LAPNR_PARAM_SET_T CurrentParamSet(uint32_t nrMode);

}  // namespace pav::lapnr
