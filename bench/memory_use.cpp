/*
 * Measures memory in two ways: ResidentMegabytes reads procfs, while the replaced global operator
 * new records the largest request in an atomic, which TakeLargestAllocation reads and resets in
 * one step.
 */
#include "memory_use.h"

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <new>
#include <stdexcept>
#include <string>

namespace pav::bench {
namespace {

std::atomic<size_t> largestAllocation = 0;

void NoteAllocation(size_t bytes) {
    size_t largest = largestAllocation;
    // A failed exchange reloads `largest`, so the loop ends once another thread has noted a
    // request at least as big.
    while (bytes > largest && !largestAllocation.compare_exchange_weak(largest, bytes)) {
    }
}

}  // namespace

double ResidentMegabytes() {
    std::ifstream status("/proc/self/status");
    for (std::string word; status >> word;) {
        // The kernel's unit is 1024 bytes: 250000 becomes 256.
        if (double kibibytes = 0; word == "VmRSS:" && status >> kibibytes) return kibibytes * 1024 / 1e6;
    }
    throw std::runtime_error("the system does not tell the resident memory");
}

size_t TakeLargestAllocation() {
    return largestAllocation.exchange(0);
}

}  // namespace pav::bench

void* operator new(size_t bytes) {
    pav::bench::NoteAllocation(bytes);
    // malloc(0) may return null, which would look like exhausted memory.
    if (void* memory = std::malloc(bytes == 0 ? 1 : bytes)) return memory;
    throw std::bad_alloc();
}

[[gnu::noinline]] void operator delete(void* memory) noexcept {
    std::free(memory);
}

[[gnu::noinline]] void operator delete(void* memory, size_t) noexcept {
    std::free(memory);
}
