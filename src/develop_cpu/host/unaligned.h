#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace pav {

/// Element `index` of an array that may start at any address.
template <class T>
T LoadUnaligned(const uint8_t* array, ptrdiff_t index) {
    T value;
    std::memcpy(&value, array + index * ptrdiff_t{sizeof(T)}, sizeof(T));
    return value;
}

template <class T>
void StoreUnaligned(uint8_t* array, ptrdiff_t index, T value) {
    std::memcpy(array + index * ptrdiff_t{sizeof(T)}, &value, sizeof(T));
}

}  // namespace pav
