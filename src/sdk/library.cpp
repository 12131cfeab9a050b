#include "sdk/library.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <shared_mutex>
#include <string>

#include "core/error.h"
#include "core/no_destroy.h"
#include "develop_cpu/tuning_library.h"
#include "platform/paths.h"
#include "platform/processor.h"

namespace pav {
namespace {

NoDestroy<LibraryState> library;

/// Held alone by the life cycle, and shared by the making of references.
NoDestroy<std::shared_mutex> lifeCycle;

std::atomic<int64_t> liveReferences = 0;

std::filesystem::path LutFolder(const char* directory, uint32_t pathBase) {
    if (directory == nullptr) return PavGetModulePath(kLutFolderName);
    const std::filesystem::path given = PathFromHostText(directory);
    if (pathBase != kPavPath_RelativeToLibrary) return given / kLutFolderName;
    return PavGetModulePath(given.relative_path() / kLutFolderName);
}

// Reads the LUTs and, when asked, computes the tone curves. The system's sentence is followed by the file
// that was refused, so that a host can tell which of the 40 to replace.
PavError PavBuildTables(const char* directory, uint32_t pathBase, bool withCurves, ConversionTables& tables) {
    std::string damage;
    const PavError result = Guarded([&] {
        const std::filesystem::path folder = LutFolder(directory, pathBase);
        if (folder.empty()) {
            damage = "The folder of the library is unknown.";
            return kPavError_Internal;
        }
        WorkerPool pool(ProcessorCount());
        if (withCurves) tables.curves = std::make_shared<ToneCurveTables>(pool);
        return LoadLutDirectory(folder, tables.luts, pool, &damage);
    });
    if (result == kPavError_None) return result;
    return Fail(result, "Failed to initialize the internal tables.%s%s", damage.empty() ? "" : " ",
                damage.c_str());
}

PavError LoadDecoderAndTables(LibraryState& state) {
    state.decoder = DecoderLibrary::PavLoadDecoder();
    if (state.decoder == nullptr) {
        return Fail(kPavError_Internal, "Failed to initialize the decompressing library. Looked for %s.",
                    DecoderLibrary::File().string().c_str());
    }
    return PavBuildTables(nullptr, kPavPath_AsGiven, true, state.tables);
}

// Neither result is checked: a GPU that cannot be set up, or a tuning library that cannot be bound, leaves
// the CPU as it is. A discovery that fails half-way offers no GPU at all.
void FindDevicesAndTuning(LibraryState& state, uint32_t deviceMask, tagPavOpenCLContext* callerContext) {
    const PavError discovery = Guarded([&] {
        // The earlier set-up goes last: the host may hand back a record that it filled, with its context.
        if (state.gpus && callerContext != nullptr) state.gpus->WithdrawArrays(*callerContext);
        state.gpus = GpuSystem::PavDiscoverDevices(deviceMask, callerContext);
        return kPavError_None;
    });
    if (discovery != kPavError_None) {
        state.gpus = nullptr;
        Fail(discovery, "The GPUs could not be discovered, so only the CPU is offered.");
    }
    Guarded([] {
        LoadHQParamLibrary();
        return kPavError_None;
    });
}

}  // namespace

PavGpuSystemInfo LibraryState::GpuSummary(uint32_t kind) const {
    return gpus ? gpus->Summary(kind) : PavGpuSystemInfo{};
}

std::span<const PavGpuInfo> LibraryState::GpuList(uint32_t kind) const {
    return gpus ? gpus->Devices(kind) : std::span<const PavGpuInfo>();
}

uint32_t LibraryState::DeviceMask() const {
    uint32_t mask = kPavDevice_CPU;
    for (const uint32_t kind : {kPavDevice_CUDA, kPavDevice_OpenCL}) {
        const std::span<const PavGpuInfo> list = GpuList(kind);
        if (std::any_of(list.begin(), list.end(), [](const PavGpuInfo& gpu) { return gpu.usable == 1; })) {
            mask |= kind;
        }
    }
    return mask;
}

const LibraryState& Library() {
    return library.value;
}

void Terminate() {
    UnloadHQParamLibrary();
    library.value = {};
}

PavError PavInitialize(uint32_t deviceMask, tagPavOpenCLContext* callerContext) {
    const std::scoped_lock lock(lifeCycle.value);
    ClearLastError();
    StayLoadedIfUnloadingLeaks();
    LibraryState& state = library.value;
    const PavError result = Guarded([&] {
        if (!state.initialized) PAV_TRY(LoadDecoderAndTables(state));
        FindDevicesAndTuning(state, deviceMask, callerContext);
        state.initialized = true;
        return kPavError_None;
    });
    // A host does not terminate what failed to start, so nothing may be left of it.
    if (!state.initialized) Terminate();
    return result;
}

PavError PavTerminate() {
    const std::scoped_lock lock(lifeCycle.value);
    if (liveReferences > 0) {
        return Fail(kPavError_NotSupported, "PavTerminateSDK cannot run while a process reference is alive.");
    }
    Terminate();
    return kPavError_None;
}

PavError SetLutDirectory(const char* directory, uint32_t pathBase) {
    const std::scoped_lock lock(lifeCycle.value);
    return PavBuildTables(directory, pathBase, false, library.value.tables);
}

PavError CreateReference(FunctionRef<PavError()> create, const PavProcessRef* ref) {
    const std::shared_lock lock(lifeCycle.value);
    const PavError result = create();
    if (result == kPavError_None && ref != nullptr && *ref != nullptr) ++liveReferences;
    return result;
}

// Counted once the reference is gone, with every thread that it started.
void ReferenceReleased() {
    --liveReferences;
}

}  // namespace pav
