#pragma once

#include <cstdint>

#include "sdk/frame_request.h"

namespace pav {

/// Checks a request before its frame is looked at, and clamps its development parameters into range.
PavError PavValidateParams(FrameRequest& request, uint32_t deviceKind, uint32_t processType);

}  // namespace pav
