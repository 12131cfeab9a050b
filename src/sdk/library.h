#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "develop_gpu/gpu_system.h"
#include "sdk/decoder_library.h"
#include "sdk/prepare/prepare_frame.h"

namespace pav {

/// What the library holds from initialisation to termination. Before and after, it is empty.
struct LibraryState {
    bool initialized = false;
    std::shared_ptr<DecoderLibrary> decoder;
    ConversionTables tables;
    std::unique_ptr<GpuSystem> gpus;

    PavGpuSystemInfo GpuSummary(uint32_t kind) const;
    std::span<const PavGpuInfo> GpuList(uint32_t kind) const;

    /// The CPU, and each kind of which a usable device was found.
    uint32_t DeviceMask() const;
};

const LibraryState& Library();

inline constexpr uint32_t kAllDevices = 0xFFFFFFFF;

PavError PavInitialize(uint32_t deviceMask, tagPavOpenCLContext* callerContext);
PavError PavTerminate();

/// Reads the LUTs anew. Initialisation reads those beside the library over any that were set before it.
PavError SetLutDirectory(const char* directory, uint32_t pathBase);

}  // namespace pav
