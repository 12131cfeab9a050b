#pragma once

#include "develop_cpu/hq/lapnr/nr_cases.h"

namespace pav::test {

/// A GPU limits the sums of its composites where the CPU wraps them, lets a cored magnitude reach 16384, and
/// takes a pixel itself for its diagonal neighbours outside the mosaic.
enum class NrForm { kCpu, kGpu };

/// The noise reduction, one sample at a time. It shares no code with the library, and finds the parameters by
/// their word positions.
NrResult ReferenceReduction(const NrMosaic& mosaic, const NrSet& set, NrForm form);

}  // namespace pav::test
