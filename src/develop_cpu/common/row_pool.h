#pragma once

#include <array>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "develop_cpu/common/row_sink.h"

namespace pav {

/// One worker's row buffers. A frame like the one before it gets the same ones and allocates nothing.
class RowPool {
public:
    /// Takes back every row handed out.
    void Reset() { taken_ = 0; }

    /// A row that starts on a cache line. Its values are left over from earlier use.
    template <class Sample = uint16_t>
    std::span<Sample> Take(int count) {
        if (taken_ == rows_.size()) rows_.emplace_back();
        std::vector<std::byte>& row = rows_[taken_++];
        const size_t bytes = count * sizeof(Sample);
        size_t room = bytes + kCacheLine - 1;
        row.resize(room);
        void* start = row.data();
        return {static_cast<Sample*>(std::align(kCacheLine, bytes, start, room)), static_cast<size_t>(count)};
    }

    RgbRow TakeRgb(int count) { return {Take(count).data(), Take(count).data(), Take(count).data()}; }

private:
    static constexpr size_t kCacheLine = 64;

    std::vector<std::vector<std::byte>> rows_;
    size_t taken_ = 0;
};

/// The last `kRows` rows of a sweep, so that a filter that steps down one row has only one to make.
template <class Row, int kRows>
class RowRing {
public:
    /// `take()` gives the buffer for one row.
    template <class Take>
    explicit RowRing(const Take& take) {
        for (Slot& slot : slots_) slot.row = take();
    }

    /// Row `y`, made by `fill(y, row)` unless it is still there.
    template <class Fill>
    const Row& Get(int y, const Fill& fill) {
        Slot& slot = slots_[(y % kRows + kRows) % kRows];
        if (slot.y != y) fill(y, slot.row);
        slot.y = y;
        return slot.row;
    }

private:
    struct Slot {
        Row row{};
        int y = INT_MIN;
    };
    std::array<Slot, kRows> slots_;
};

}  // namespace pav
