#pragma once

#include <vector>

#include <gtest/gtest.h>

#include "sdk/prepare/prepare_frame.h"
#include "sdk/prepare/request_edits.h"

namespace pav::test {

/// The curves, and an empty cube for every LUT.
const ConversionTables& TestTables();

struct PrepareOptions {
    size_t shares = 1;
    uint32_t deviceKind = kPavDevice_CPU;
    const ConversionTables* tables = &TestTables();
    ShotMemory* memory = nullptr;
};

struct PreparedFrame {
    PavError result = kPavError_None;
    std::vector<PavFrameRecord> records;

    const PavDevelopBlock& Block() const { return records.front().block; }
};

/// Validates and prepares. The records point into the request.
PreparedFrame Prepare(const HostRequest& request, const PrepareOptions& options = {});

/// The block of a request that must be accepted.
PavDevelopBlock BlockOf(const HostRequest& request);

/// A movie frame of any size: it claims to be compressed, so preparation does not miss its samples.
HostRequest HeaderOnlyRequest(const FrameDescription& frame);

}  // namespace pav::test
