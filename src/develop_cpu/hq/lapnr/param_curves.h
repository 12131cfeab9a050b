#pragma once

#include "develop_cpu/hq/lapnr/param_set.h"

namespace pav::lapnr {

/// Each fills its record's curve from the record's other words.
void BuildY2bcCurve(NrY2bc& y2bc);
void BuildSimpleMixCurve(NrSimpleMix& mix);

}  // namespace pav::lapnr
