#include "platform/lazy_buffer.h"

#include <new>

#include "platform/address_space.h"

namespace pav {

LazyBuffer::LazyBuffer(size_t capacity) : address_(ReserveAddressSpace(capacity)), capacity_(capacity) {
    if (address_ == nullptr) throw std::bad_alloc();
}

LazyBuffer::~LazyBuffer() {
    ReleaseAddressSpace(address_, capacity_);
}

void* LazyBuffer::Commit(size_t count, size_t elementSize) {
    if (count > capacity_ / elementSize) throw std::bad_alloc();
    const size_t bytes = count * elementSize;
    if (bytes > committed_) {
        if (!CommitAddressSpace(address_, bytes)) throw std::bad_alloc();
        committed_ = bytes;
    }
    return address_;
}

}  // namespace pav
