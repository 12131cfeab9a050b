/*
 * Answers, through Win32, which processors and cache the process has, where files beside a module
 * lie, how a library is loaded and how address space is held. Processor and cache facts are both
 * drawn from one table of records, each carrying a processor mask that is tested and counted. File
 * lookups go through one helper that takes either this module or the executable. Address space has
 * to be reserved before it is committed, and is released as a whole.
 */
#include <algorithm>
#include <bit>
#include <vector>

#include <windows.h>

#include "platform/address_space.h"
#include "platform/paths.h"
#include "platform/processor.h"
#include "platform/shared_library.h"

namespace pav {
namespace {

namespace fs = std::filesystem;

constexpr DWORD kLongestPath = 32768;

// `module` null means the executable.
fs::path BesideModule(HMODULE module, const fs::path& name) {
    std::wstring file(kLongestPath, L'\0');
    const DWORD length = GetModuleFileNameW(module, file.data(), kLongestPath);
    // A name that does not fit is cut and reported with the full buffer size, so that length means
    // failure just as 0 does. Otherwise the length leaves out the terminating null.
    if (length == 0 || length == kLongestPath) return {};
    file.resize(length);
    return fs::path(file).parent_path() / name;
}

// Finds the module by an address inside it, here that of a constant, so the name it was loaded
// under does not matter. `flags` decides what becomes of its reference count; on failure the
// result is null.
HMODULE ThisModule(DWORD flags) {
    HMODULE module = nullptr;
    GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | flags,
                       reinterpret_cast<LPCWSTR>(&kLongestPath), &module);
    return module;
}

HMODULE Load(const fs::path& path) {
    if (path.empty()) return nullptr;
    // The altered search, which looks for dependencies in the library's own folder, is defined for
    // absolute paths only.
    return LoadLibraryExW(path.c_str(), nullptr, path.is_absolute() ? LOAD_WITH_ALTERED_SEARCH_PATH : 0);
}

int CountOf(ULONG_PTR mask) {
    return std::popcount(static_cast<unsigned long long>(mask));
}

std::vector<SYSTEM_LOGICAL_PROCESSOR_INFORMATION> LogicalProcessorInformation() {
    DWORD bytes = 0;
    // Called without a buffer, this fails but reports the bytes needed. Should the table outgrow
    // that before the second call, the list comes back empty.
    GetLogicalProcessorInformation(nullptr, &bytes);
    std::vector<SYSTEM_LOGICAL_PROCESSOR_INFORMATION> entries(bytes /
                                                              sizeof(SYSTEM_LOGICAL_PROCESSOR_INFORMATION));
    bytes = static_cast<DWORD>(entries.size() * sizeof(SYSTEM_LOGICAL_PROCESSOR_INFORMATION));
    if (entries.empty() || !GetLogicalProcessorInformation(entries.data(), &bytes)) return {};
    return entries;
}

// The most processors of one core among those in `allowed`, or 0 when the system does not say. Both masks
// are of the process's processor group.
int ThreadsPerCore(DWORD_PTR allowed) {
    int most = 0;
    for (const SYSTEM_LOGICAL_PROCESSOR_INFORMATION& entry : LogicalProcessorInformation()) {
        if (entry.Relationship == RelationProcessorCore && (entry.ProcessorMask & allowed) != 0) {
            // A core counts in full once one of its processors is allowed: core mask 0b11 with
            // `allowed` 0b01 gives 2.
            most = std::max(most, CountOf(entry.ProcessorMask));
        }
    }
    return most;
}

}  // namespace

ProcessorFacts FindProcessorFacts() {
    DWORD_PTR allowed = 0;
    DWORD_PTR system = 0;
    // The mask is also 0, although the call succeeds, when the process has threads in several
    // processor groups.
    if (!GetProcessAffinityMask(GetCurrentProcess(), &allowed, &system) || allowed == 0) {
        return {.allowed = ProcessorCount()};
    }
    return {.allowed = CountOf(allowed), .threadsPerCore = std::max(ThreadsPerCore(allowed), 1)};
}

CacheFacts FindLastLevelCache() {
    CacheFacts found;
    BYTE highest = 0;
    for (const SYSTEM_LOGICAL_PROCESSOR_INFORMATION& entry : LogicalProcessorInformation()) {
        const CACHE_DESCRIPTOR& cache = entry.Cache;
        // Only caches that serve processor 0 count, so one cache is described and not the sum of
        // several. A level replaces only a lower one: after a level 2 cache, a level 3 cache with
        // mask 0xFF is taken, shared by 8.
        if (entry.Relationship != RelationCache || cache.Type == CacheInstruction || cache.Level <= highest ||
            cache.Size == 0 || (entry.ProcessorMask & 1) == 0) {
            continue;
        }
        highest = cache.Level;
        found = {.bytes = cache.Size, .sharedBy = std::max(CountOf(entry.ProcessorMask), 1)};
    }
    return found;
}

fs::path PavGetModulePath(const fs::path& name) {
    const HMODULE module = ThisModule(GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT);
    return module != nullptr ? BesideModule(module, name) : fs::path();
}

fs::path HostExecutablePath(const fs::path& name) {
    return BesideModule(nullptr, name);
}

fs::path PathFromHostText(const char* text) {
    // The length -1 makes the count include the terminating null, which is dropped at the end:
    // "abc" gives 4, then a path of 3 characters.
    const int length = MultiByteToWideChar(CP_THREAD_ACP, 0, text, -1, nullptr, 0);
    if (length <= 0) return {};
    std::wstring wide(length, L'\0');
    MultiByteToWideChar(CP_THREAD_ACP, 0, text, -1, wide.data(), length);
    wide.pop_back();
    return wide;
}

SharedLibrary::SharedLibrary(const fs::path& path) : handle_(Load(path)) {}

void SharedLibrary::Closer::operator()(void* handle) const {
    FreeLibrary(static_cast<HMODULE>(handle));
}

SharedLibrary::AnyFunction SharedLibrary::Find(const char* name) const {
    if (!handle_) return nullptr;
    return reinterpret_cast<AnyFunction>(GetProcAddress(static_cast<HMODULE>(handle_.get()), name));
}

void StayLoadedIfUnloadingLeaks() {
    // Pinning holds the module until the process ends, however often it is freed.
    ThisModule(GET_MODULE_HANDLE_EX_FLAG_PIN);
}

std::string LibraryFileName(std::string_view stem) {
    return std::string(stem) + ".dll";
}

const char* OpenCLLibraryName() {
    return "OpenCL.dll";
}

std::string CudaRuntimeLibraryName(int majorVersion) {
    return "cudart64_" + std::to_string(majorVersion) + ".dll";
}

void* ReserveAddressSpace(size_t bytes) {
    // This takes addresses but no memory; touching them faults until they are committed.
    return VirtualAlloc(nullptr, bytes, MEM_RESERVE, PAGE_NOACCESS);
}

bool CommitAddressSpace(void* address, size_t bytes) {
    return VirtualAlloc(address, bytes, MEM_COMMIT, PAGE_READWRITE) != nullptr;
}

void ReleaseAddressSpace(void* address, size_t /*bytes*/) {
    // A release must pass size 0 and the very address that the reservation returned; it frees the
    // whole range.
    VirtualFree(address, 0, MEM_RELEASE);
}

}  // namespace pav
