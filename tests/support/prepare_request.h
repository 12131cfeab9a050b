#pragma once

#include <cstdint>
#include <span>

#include "sdk/prepare/prepare_frame.h"
#include "support/host_request.h"

// For tests that look into a frame record, or change it to reach what validation would not let through.
namespace pav::test {

/// The curves, and the LUTs beside the test program. They are built on first use.
const ConversionTables& HostTables();

/// Validates a request, and prepares one share of it in each record. The records point into `request`.
/// Without a `memory` the frame is a context's first.
PavError PrepareRequest(const HostRequest& request, uint32_t deviceKind, std::span<PavFrameRecord> records,
                        const ConversionTables& tables = HostTables(), ShotMemory* memory = nullptr);

/// The samples of a prepared frame that is not compressed.
std::span<const uint8_t> InputOf(const PavFrameRecord& frame);

}  // namespace pav::test
