#include <array>
#include <climits>

#include <dlfcn.h>
#include <link.h>
#include <sys/mman.h>

#include "platform/address_space.h"
#include "platform/paths.h"
#include "platform/shared_library.h"

namespace pav {
namespace {

namespace fs = std::filesystem;

fs::path Beside(const fs::path& file, const fs::path& name) {
    return file.empty() ? file : file.parent_path() / name;
}

fs::path ExecutableFile() {
    std::error_code error;
    return fs::read_symlink("/proc/self/exe", error);
}

fs::path ModuleFile() {
    Dl_info module{};
    link_map* map = nullptr;
    if (dladdr1(reinterpret_cast<void*>(&ModuleFile), &module, reinterpret_cast<void**>(&map),
                RTLD_DL_LINKMAP) == 0) {
        return {};
    }
    // The executable, into which this code may have been linked, is the module without a name.
    if (map->l_name[0] == '\0') return ExecutableFile();

    // The loader noted the folder when it loaded the module; a relative name may lead elsewhere by now.
    std::array<char, PATH_MAX> folder{};
    if (dlinfo(map, RTLD_DI_ORIGIN, folder.data()) != 0) return {};
    const fs::path loaded = fs::path(folder.data()) / fs::path(map->l_name).filename();
    // The companions lie beside the file itself, not beside a link to it in another folder.
    std::error_code error;
    const fs::path file = fs::canonical(loaded, error);
    return error ? loaded : file;
}

}  // namespace

fs::path PavGetModulePath(const fs::path& name) {
    return Beside(ModuleFile(), name);
}

fs::path HostExecutablePath(const fs::path& name) {
    return Beside(ExecutableFile(), name);
}

fs::path PathFromHostText(const char* text) {
    return text;
}

SharedLibrary::SharedLibrary(const fs::path& path)
    : handle_(path.empty() ? nullptr : dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL)) {}

void SharedLibrary::Closer::operator()(void* handle) const {
    dlclose(handle);
}

SharedLibrary::AnyFunction SharedLibrary::Find(const char* name) const {
    return handle_ ? reinterpret_cast<AnyFunction>(dlsym(handle_.get(), name)) : nullptr;
}

void StayLoadedIfUnloadingLeaks() {}

std::string LibraryFileName(std::string_view stem) {
    return "lib" + std::string(stem) + ".so";
}

const char* OpenCLLibraryName() {
    return "libOpenCL.so.1";
}

std::string CudaRuntimeLibraryName(int majorVersion) {
    return "libcudart.so." + std::to_string(majorVersion);
}

// Until it is committed the range is inaccessible, so it counts against no overcommit limit, and a stray
// access beyond the part in use faults.
void* ReserveAddressSpace(size_t bytes) {
    void* address = mmap(nullptr, bytes, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    return address == MAP_FAILED ? nullptr : address;
}

bool CommitAddressSpace(void* address, size_t bytes) {
    return mprotect(address, bytes, PROT_READ | PROT_WRITE) == 0;
}

void ReleaseAddressSpace(void* address, size_t bytes) {
    munmap(address, bytes);
}

}  // namespace pav
