#pragma once

#include <map>

#include "develop_cpu/test_frame.h"
#include "develop_cpu/tuning_library.h"

namespace pav::test {

using Tuning = std::map<TuningProperty, int32_t>;

/// The standard chain written for the eye: sparse whole planes, one pass after the other, every clamp in
/// its place, and no rings, tables or narrow types. It takes 16-bit input and at most an output curve.
Picture DevelopByReference(const TestFrame& frame, const Tuning& tuning = {});

}  // namespace pav::test
