#include "develop_gpu/opencl/ocl_api.h"

#include "platform/shared_library.h"

namespace pav {

std::optional<OclApi> OpenOclApi() {
    SharedLibrary library(OpenCLLibraryName());
    if (!library) return std::nullopt;
    OclApi api;
#define PAV_BIND(name) \
    if (!library.Bind(api.name, #name)) return std::nullopt;
    PAV_OPENCL_FUNCTIONS(PAV_BIND)
#undef PAV_BIND
    library.KeepLoaded();
    return api;
}

}  // namespace pav
