/*
 * Makes memory and thread requests fail on demand by standing between the program and the
 * allocator, the address-space calls and the start of std::thread. Each request first asks the
 * supply of its resource, which a Fault sets to run out and its destructor refills. The supplies
 * and the count of blocks are global atomics, so a fault strikes whichever thread makes the
 * request. Two faults on one resource must not overlap, as the first to end refills the supply for
 * both.
 */
#include "robustness/faults.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <new>
#include <system_error>
#include <thread>

namespace pav::test {
namespace {

constexpr int64_t kEndless = std::numeric_limits<int64_t>::max();

struct Supply {
    std::atomic<int64_t> left = kEndless;
    std::atomic<Outage> outage = Outage::kOnce;

    bool Take() {
        // With 2 granted, `before` runs 2, 1, 0, -1: two requests pass, the one at 0 fails, and
        // from then on the outage decides.
        const int64_t before = left--;
        return before > 0 || (before < 0 && outage == Outage::kOnce);
    }
};

Supply& SupplyOf(Resource resource) {
    // Constant initialisation lets operator new come here before any constructor of a global has
    // run.
    static constinit std::array<Supply, 2> supplies;
    return supplies[static_cast<size_t>(resource)];
}

std::atomic<int64_t> blocksInUse = 0;

// The address that malloc gave is kept just before the block.
void* Allocate(size_t bytes, size_t alignment) {
    // With 8-byte pointers, 24 bytes aligned to 16 take 48 from malloc. A base of 0x1000 gives a
    // block at 0x1010, and the base is kept at 0x1008.
    size_t space = bytes + alignment;
    void* base = SupplyOf(Resource::kMemory).Take() ? std::malloc(sizeof base + space) : nullptr;
    if (base == nullptr) throw std::bad_alloc();
    void* block = static_cast<void**>(base) + 1;
    std::align(alignment, bytes, block, space);
    std::memcpy(static_cast<char*>(block) - sizeof base, &base, sizeof base);
    ++blocksInUse;
    return block;
}

[[gnu::noinline]] void Free(void* block) {
    if (block == nullptr) return;
    void* base = nullptr;
    std::memcpy(&base, static_cast<char*>(block) - sizeof base, sizeof base);
    std::free(base);
    --blocksInUse;
}

}  // namespace

Fault::Fault(Resource resource, int64_t granted, Outage outage) : resource_(resource) {
    // The outage goes first, so that a thread which uses up the new grant already finds it.
    SupplyOf(resource).outage = outage;
    SupplyOf(resource).left = granted;
}

Fault::~Fault() {
    SupplyOf(resource_).left = kEndless;
}

bool Fault::Struck() const {
    // Below zero means that a request came after the last one granted. The destructor resets this,
    // so ask while the fault lives.
    return SupplyOf(resource_).left < 0;
}

int64_t BlocksInUse() {
    return blocksInUse;
}

// The linker's --wrap turns calls of a symbol into calls of "__wrap_<symbol>", and "__real_<symbol>" into the
// symbol itself. CMake supplies the symbols, as their spelling depends on the platform.
#define PAV_WRAP(symbol, Result, name, parameters)      \
    Result Real##name parameters asm("__real_" symbol); \
    Result Wrap##name parameters asm("__wrap_" symbol); \
    Result Wrap##name parameters

PAV_WRAP(PAV_RESERVE_SYMBOL, void*, Reserve, (size_t bytes)) {
    void* address = SupplyOf(Resource::kMemory).Take() ? RealReserve(bytes) : nullptr;
    if (address != nullptr) ++blocksInUse;
    return address;
}

PAV_WRAP(PAV_COMMIT_SYMBOL, bool, Commit, (void* address, size_t bytes)) {
    // A commit uses up one request but adds no block to the count, which follows reservations and
    // not their pages.
    return SupplyOf(Resource::kMemory).Take() && RealCommit(address, bytes);
}

PAV_WRAP(PAV_RELEASE_SYMBOL, void, Release, (void* address, size_t bytes)) {
    RealRelease(address, bytes);
    --blocksInUse;
}

PAV_WRAP(PAV_START_THREAD_SYMBOL, void, Start,
         (std::thread * self, std::thread::_State_ptr work, void (*depend)())) {
    // This is the error that std::thread itself gives when the system cannot start another thread.
    if (!SupplyOf(Resource::kThread).Take()) {
        throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
    }
    RealStart(self, std::move(work), depend);
}

}  // namespace pav::test

// A sanitizer's forms do not call one another as the standard library's do, so each one in use is replaced.

void* operator new(size_t bytes) {
    return pav::test::Allocate(bytes, __STDCPP_DEFAULT_NEW_ALIGNMENT__);
}

void* operator new(size_t bytes, std::align_val_t alignment) {
    return pav::test::Allocate(bytes, std::max(static_cast<size_t>(alignment), sizeof(void*)));
}

void* operator new[](size_t bytes) {
    return operator new(bytes);
}

void* operator new(size_t bytes, const std::nothrow_t&) noexcept try {
    return operator new(bytes);
} catch (const std::bad_alloc&) {
    return nullptr;
}

void operator delete[](void* block) noexcept {
    pav::test::Free(block);
}

void operator delete[](void* block, size_t) noexcept {
    pav::test::Free(block);
}

void operator delete(void* block) noexcept {
    pav::test::Free(block);
}

void operator delete(void* block, size_t) noexcept {
    pav::test::Free(block);
}

void operator delete(void* block, std::align_val_t) noexcept {
    pav::test::Free(block);
}

void operator delete(void* block, size_t, std::align_val_t) noexcept {
    pav::test::Free(block);
}
