#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace pav {

/// Address space for the largest frame, of which only the part in use costs memory.
///
/// The bytes start as zero, are page-aligned, never move and keep their values from use to use.
class LazyBuffer {
public:
    /// Throws std::bad_alloc when the address space cannot be had.
    explicit LazyBuffer(size_t capacity);
    ~LazyBuffer();
    LazyBuffer(const LazyBuffer&) = delete;
    LazyBuffer& operator=(const LazyBuffer&) = delete;

    size_t Capacity() const { return capacity_; }

    /// The first `count` elements. Throws std::bad_alloc when they exceed the capacity or the memory.
    template <class T = uint8_t>
    std::span<T> Use(size_t count) {
        return {static_cast<T*>(Commit(count, sizeof(T))), count};
    }

private:
    void* Commit(size_t count, size_t elementSize);

    void* address_;
    size_t capacity_;
    size_t committed_ = 0;
};

}  // namespace pav
