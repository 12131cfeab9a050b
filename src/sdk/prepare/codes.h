#pragma once

#include <algorithm>
#include <cstdint>
#include <initializer_list>

#include "PavSdk.h"

// Looking up the codes of the interface and of the metadata.

namespace pav {

constexpr bool IsAnyOf(uint32_t value, std::initializer_list<uint32_t> codes) {
    return std::ranges::find(codes, value) != codes.end();
}

/// The first row of a table that `matches`, or null.
template <class Table, class Matches>
constexpr auto FindRowIf(const Table& table, Matches matches) -> decltype(table.data()) {
    const auto row = std::ranges::find_if(table, matches);
    return row == table.end() ? nullptr : &*row;
}

/// The row whose member `code` has this value, or null.
template <class Table>
constexpr auto FindRow(const Table& table, uint32_t code) {
    return FindRowIf(table, [code](const auto& row) { return row.code == code; });
}

/// The kinds with rules of their own for half-height frames and debayered data.
constexpr bool IsIntegratedDevice(uint32_t deviceKind) {
    return deviceKind == kPavDevice_Intel || deviceKind == kPavDevice_Reserved;
}

}  // namespace pav
