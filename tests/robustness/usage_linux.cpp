/*
 * Takes the usage of the process from glibc's heap statistics, from /proc and from the loaded
 * objects that the dynamic linker lists.
 */
#include <filesystem>
#include <fstream>

#include <link.h>
#include <malloc.h>
#include <unistd.h>

#include "robustness/usage.h"

namespace pav::test {
namespace {

// Otherwise the allocator reserves further arenas whenever more threads than before happen to meet.
[[maybe_unused]] const int kOneArena = mallopt(M_ARENA_MAX, 1);

int64_t CountEntries(const char* folder) {
    // While /proc/self/fd is read, the iterator's own descriptor is listed there too, the same one
    // more at each measurement.
    return std::distance(std::filesystem::directory_iterator(folder), {});
}

int CountModule(dl_phdr_info*, size_t, void* count) {
    ++*static_cast<int64_t*>(count);
    return 0;
}

}  // namespace

const int kModulesThatStay = 0;

Usage MeasureUsage() {
    const struct mallinfo2 heap = mallinfo2();
    int64_t pages = 0;
    std::ifstream("/proc/self/statm") >> pages;
    // Blocks that malloc mapped on their own are in hblkhd and not in uordblks.
    Usage usage = {.heapBytes = static_cast<int64_t>(heap.uordblks + heap.hblkhd),
                   .addressSpace = pages * getpagesize(),
                   .threads = CountEntries("/proc/self/task"),
                   .handles = CountEntries("/proc/self/fd")};
    dl_iterate_phdr(CountModule, &usage.modules);
    return usage;
}

}  // namespace pav::test
