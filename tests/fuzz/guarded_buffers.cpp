// AddressSanitizer does not know where the part in use of a LazyBuffer ends. The linker sends the calls of
// LazyBuffer::Commit here, which tells it.

#include <algorithm>

#include <sanitizer/asan_interface.h>

#include "platform/lazy_buffer.h"

namespace pav::test {

void* RealCommit(LazyBuffer* buffer, size_t count, size_t elementSize) asm("__real_" PAV_COMMIT_SYMBOL);
void* GuardedCommit(LazyBuffer* buffer, size_t count, size_t elementSize) asm("__wrap_" PAV_COMMIT_SYMBOL);

void* GuardedCommit(LazyBuffer* buffer, size_t count, size_t elementSize) {
    constexpr size_t kGuardBytes = 16384;
    auto* bytes = static_cast<char*>(RealCommit(buffer, count, elementSize));
    const size_t used = count * elementSize;
    // A count of 0 only asks for the address.
    if (count > 0) {
        ASAN_POISON_MEMORY_REGION(bytes + used, std::min(kGuardBytes, buffer->Capacity() - used));
        ASAN_UNPOISON_MEMORY_REGION(bytes, used);
    }
    return bytes;
}

}  // namespace pav::test
