/*
 * Measures the process through the Windows API: a walk of the C runtime's heap, a snapshot of
 * threads, a trial of handle values and a walk of the address space.
 */
#include <malloc.h>
#include <windows.h>
// This one needs windows.h before it.
#include <tlhelp32.h>

#include "robustness/usage.h"

namespace pav::test {
namespace {

int64_t HeapBytes() {
    const auto heap = reinterpret_cast<HANDLE>(_get_heap_handle());
    int64_t bytes = 0;
    HeapLock(heap);
    for (PROCESS_HEAP_ENTRY entry{}; HeapWalk(heap, &entry);) {
        if ((entry.wFlags & PROCESS_HEAP_ENTRY_BUSY) != 0) bytes += entry.cbData;
    }
    HeapUnlock(heap);
    return bytes;
}

int64_t CountThreads() {
    const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
    THREADENTRY32 thread = {.dwSize = sizeof thread};
    int64_t count = 0;
    for (bool found = Thread32First(snapshot, &thread); found; found = Thread32Next(snapshot, &thread)) {
        // The snapshot holds the threads of the whole system, so those of other processes are left
        // out.
        count += thread.th32OwnerProcessID == GetCurrentProcessId();
    }
    CloseHandle(snapshot);
    return count;
}

// Wine does not answer GetProcessHandleCount, so the handles are tried: they are the low multiples of four.
int64_t CountHandles() {
    int64_t count = 0;
    for (uintptr_t value = 4; value < 0x4000; value += 4) {
        DWORD flags = 0;
        count += GetHandleInformation(reinterpret_cast<HANDLE>(value), &flags) != 0;
    }
    return count;
}

}  // namespace

const int kModulesThatStay = 1;

Usage MeasureUsage() {
    // Members are initialised in order, so the thread snapshot is closed again before the handles
    // are counted.
    Usage usage = {.heapBytes = HeapBytes(), .threads = CountThreads(), .handles = CountHandles()};
    MEMORY_BASIC_INFORMATION region{};
    // Steps from region to region until a query past the user's address space returns 0.
    for (const char* address = nullptr; VirtualQuery(address, &region, sizeof region) != 0;
         address += region.RegionSize) {
        if (region.State == MEM_FREE) continue;
        usage.addressSpace += region.RegionSize;
        // An image is split into regions that share one AllocationBase, and only the first starts
        // there, so each module counts once.
        usage.modules += region.Type == MEM_IMAGE && region.BaseAddress == region.AllocationBase;
    }
    return usage;
}

}  // namespace pav::test
