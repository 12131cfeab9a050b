/*
 * Holds at most one optional library of tuning values and passes property reads on to it. Loading
 * replaces the held library, unloading terminates it before letting it go, and a read leaves its
 * destination untouched while none is held.
 */
#include "develop_cpu/tuning_library.h"

#include "core/no_destroy.h"
#include "platform/paths.h"
#include "platform/shared_library.h"

namespace pav {
namespace {

struct TuningLibrary {
    SharedLibrary module;
    void (*initialize)() = nullptr;
    void (*terminate)() = nullptr;
    void (*getPropertyData)(uint32_t id, void* destination) = nullptr;
};

NoDestroy<TuningLibrary> loaded;

}  // namespace

void LoadHQParamLibrary() {
    TuningLibrary library{SharedLibrary(HostExecutablePath(LibraryFileName("PavHQ_Prm")))};
    // The earlier library goes even if the new one then fails to bind, which leaves none loaded
    // and the built-in values in force.
    UnloadHQParamLibrary();
    if (library.module.Bind(library.initialize, "PavHQP_Initialize") &&
        library.module.Bind(library.terminate, "PavHQP_Terminate") &&
        library.module.Bind(library.getPropertyData, "PavHQP_GetPropertyData")) {
        loaded.value = std::move(library);
        loaded.value.initialize();
    }
}

void UnloadHQParamLibrary() {
    if (loaded.value.module) loaded.value.terminate();
    loaded.value = {};
}

void ReadTuningProperty(TuningProperty property, void* destination) {
    if (loaded.value.module) loaded.value.getPropertyData(static_cast<uint32_t>(property), destination);
}

}  // namespace pav
