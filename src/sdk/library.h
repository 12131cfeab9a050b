#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "core/function_ref.h"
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

// Initialisation, termination and the reading of LUTs wait for each other and for the making of a process
// reference. A host must not overlap them with anything, but one that does corrupts nothing of the library.

PavError PavInitialize(uint32_t deviceMask, tagPavOpenCLContext* callerContext);

/// Refused, with the state left as it is, while a process reference lives: its frames and jobs use the state.
PavError PavTerminate();

/// Reads the LUTs anew. Initialisation reads those beside the library over any that were set before it.
PavError SetLutDirectory(const char* directory, uint32_t pathBase);

/// Runs `create`, which makes `*ref` on success. A reference keeps the library from terminating until
/// `ReferenceReleased` says that it is gone.
PavError CreateReference(FunctionRef<PavError()> create, const PavProcessRef* ref);
void ReferenceReleased();

}  // namespace pav
