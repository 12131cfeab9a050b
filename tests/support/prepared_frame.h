#pragma once

#include <cstdint>
#include <span>

#include "sdk/prepare/prepare_frame.h"
#include "support/host_request.h"

// For tests that call a developer themselves, to reach what validation would not let through.
namespace pav::test {

/// The curves, and the LUTs beside the test program. They are built on first use.
const ConversionTables& HostTables();

/// Validates a request for uncompressed input, and prepares one share of it in each record. The records point
/// into `request`.
PavError PrepareRequest(const HostRequest& request, uint32_t deviceKind, std::span<PavFrameRecord> records);

/// The samples of a prepared frame.
std::span<const uint8_t> InputOf(const PavFrameRecord& frame);

}  // namespace pav::test
