#pragma once

#include <cstdint>
#include <optional>

#include "sdk/frame_request.h"

namespace pav {

/// Checks a request before its frame is looked at, and clamps its development parameters into range.
PavError PavValidateParams(FrameRequest& request, uint32_t deviceKind, uint32_t processType);

/// Packed raw frames come in a few fixed sizes, and debayered input needs a whole single-frame header.
PavError ValidateInputSize(uint32_t dataSize, uint32_t headerSize, uint32_t inDataType);

PavError ValidateFrameRendering(uint32_t frameRendering);

/// Checks what only a picture needs of the result record: the chain, the scale and the decode level, the
/// frame rendering and the lens squeeze.
PavError ValidateDevelopment(const PavResParam& resParam);

/// The reference that a request is to run on.
struct RequestProcess {
    uint32_t deviceKind;
    uint32_t processType;
};

/// Checks the buffer and data types of the result record, with the decode level that the input takes, in the
/// order that frame validation checks them. Without a process (a size query has none) the refusals that
/// depend on the device kind or the process type are skipped.
PavError ValidateTypes(const PavResParam& resParam, const std::optional<RequestProcess>& process);

/// Checks the result record against itself and the process. Debayered input is moved to the standard chain.
PavError ValidateResParam(PavResParam& resParam, uint32_t deviceKind, uint32_t processType);

}  // namespace pav
