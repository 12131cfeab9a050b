#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <climits>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <dlfcn.h>
#include <link.h>
#include <sched.h>
#include <sys/mman.h>
#include <unistd.h>

#include "platform/address_space.h"
#include "platform/paths.h"
#include "platform/processor.h"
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

struct Affinity {
    int count = 0;
    int first = 0;  ///< the lowest processor in the mask
};

struct FreeCpuSet {
    void operator()(cpu_set_t* set) const { CPU_FREE(set); }
};

Affinity AffinityMask() {
    // The mask grows with the processors that the kernel was built for; it says when it is too small.
    for (int processors = 1024; processors <= (1 << 20); processors *= 2) {
        const std::unique_ptr<cpu_set_t, FreeCpuSet> set(CPU_ALLOC(processors));
        const size_t bytes = CPU_ALLOC_SIZE(processors);
        if (!set) return {};
        if (sched_getaffinity(0, bytes, set.get()) == 0) {
            int first = 0;
            while (first < processors && !CPU_ISSET_S(first, bytes, set.get())) ++first;
            return {CPU_COUNT_S(bytes, set.get()), first};
        }
        if (errno != EINVAL) return {};
    }
    return {};
}

std::string FirstLine(const fs::path& file) {
    std::ifstream stream(file);
    std::string line;
    std::getline(stream, line);
    return line;
}

template <class Number>
bool ParsedAs(std::string_view text, Number& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

bool HasItem(std::string_view list, std::string_view wanted) {
    for (size_t start = 0; start <= list.size();) {
        const size_t end = std::min(list.find(',', start), list.size());
        if (list.substr(start, end - start) == wanted) return true;
        start = end + 1;
    }
    return false;
}

// A list such as "0-1,8-9", of which the kernel gives each processor's core.
int ListedCount(std::string_view list) {
    int count = 0;
    while (!list.empty()) {
        const std::string_view item = list.substr(0, list.find(','));
        list.remove_prefix(std::min(item.size() + 1, list.size()));
        const size_t dash = item.find('-');
        int first = 0;
        int last = 0;
        if (!ParsedAs(item.substr(0, dash), first)) return 0;
        if (!ParsedAs(dash == std::string_view::npos ? item : item.substr(dash + 1), last)) return 0;
        count += std::max(last - first + 1, 0);
    }
    return count;
}

int ThreadsPerCore(int processor) {
    const fs::path topology = "/sys/devices/system/cpu/cpu" + std::to_string(processor) + "/topology";
    for (const char* siblings : {"core_cpus_list", "thread_siblings_list"}) {
        if (const int count = ListedCount(FirstLine(topology / siblings)); count > 0) return count;
    }
    return 1;
}

// Processors' worth of time per period, or 0 without a limit. "max" means none.
double QuotaIn(const fs::path& version2, const fs::path& quotaFile, const fs::path& periodFile) {
    std::string text = FirstLine(version2);
    const size_t blank = text.find(' ');
    std::string quota = blank == std::string::npos ? FirstLine(quotaFile) : text.substr(0, blank);
    std::string period = blank == std::string::npos ? FirstLine(periodFile) : text.substr(blank + 1);
    double granted = 0;
    double every = 0;
    if (!ParsedAs(quota, granted) || !ParsedAs(period, every) || granted <= 0 || every <= 0) return 0;
    return granted / every;
}

}  // namespace

// Each line of the list reads "hierarchy:controllers:path"; the unified hierarchy has no controllers, and
// keeps its limit in cpu.max.
double CpuQuota(const fs::path& groupList, const fs::path& hierarchies) {
    std::ifstream groups(groupList);
    double least = 0;
    for (std::string line; std::getline(groups, line);) {
        const size_t first = line.find(':');
        const size_t second = line.find(':', first + 1);
        if (first == std::string::npos || second == std::string::npos) continue;
        const std::string_view controllers = std::string_view(line).substr(first + 1, second - first - 1);
        const fs::path group = fs::path(line.substr(second + 1)).relative_path();
        std::vector<fs::path> roots;
        if (controllers.empty()) roots = {hierarchies, hierarchies / "unified"};
        if (HasItem(controllers, "cpu")) {
            roots = {hierarchies / "cpu", hierarchies / "cpu,cpuacct", hierarchies / "cpuacct,cpu"};
        }
        for (const fs::path& root : roots) {
            for (fs::path folder = root / group;; folder = folder.parent_path()) {
                const double quota =
                    QuotaIn(folder / "cpu.max", folder / "cpu.cfs_quota_us", folder / "cpu.cfs_period_us");
                if (quota > 0 && (least == 0 || quota < least)) least = quota;
                if (folder == root || !folder.has_relative_path()) break;
            }
        }
    }
    return least;
}

// Each folder "indexN" describes one cache: its "level", its "type", its "size" such as "32768K", and in
// "shared_cpu_list" the processors that share it.
CacheFacts LastLevelCacheIn(const fs::path& folder) {
    CacheFacts found;
    int highest = 0;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        if (!entry.path().filename().string().starts_with("index")) continue;
        int level = 0;
        std::string size = FirstLine(entry.path() / "size");
        const int64_t unit = size.ends_with('K') ? 1024 : size.ends_with('M') ? 1024 * 1024 : 1;
        if (unit != 1) size.pop_back();
        int64_t bytes = 0;
        if (!ParsedAs(FirstLine(entry.path() / "level"), level) || level <= highest ||
            FirstLine(entry.path() / "type") == "Instruction" || !ParsedAs(size, bytes) || bytes <= 0) {
            continue;
        }
        highest = level;
        found = {.bytes = bytes * unit,
                 .sharedBy = std::max(ListedCount(FirstLine(entry.path() / "shared_cpu_list")), 1)};
    }
    return found;
}

// The C library's figure, where the kernel describes no cache, is taken for the whole machine's.
CacheFacts FindLastLevelCache() {
    const CacheFacts described = LastLevelCacheIn("/sys/devices/system/cpu/cpu0/cache");
    if (described.bytes > 0) return described;
    for (const int name : {_SC_LEVEL3_CACHE_SIZE, _SC_LEVEL2_CACHE_SIZE}) {
        if (const long bytes = sysconf(name); bytes > 0)
            return {.bytes = bytes, .sharedBy = ProcessorCount()};
    }
    return {};
}

ProcessorFacts FindProcessorFacts() {
    const Affinity mask = AffinityMask();
    const double quota = CpuQuota("/proc/self/cgroup", "/sys/fs/cgroup");
    if (mask.count == 0) return {.allowed = ProcessorCount(), .quota = quota};
    return {.allowed = mask.count, .threadsPerCore = ThreadsPerCore(mask.first), .quota = quota};
}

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
