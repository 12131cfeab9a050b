#pragma once

#include <cstdint>
#include <vector>

namespace pav {

/// A function of a sample, worked out once per frame for each value that the sample can have.
using SampleTable = std::vector<uint16_t>;

template <class Function>
SampleTable MakeSampleTable(int size, const Function& function) {
    SampleTable table(size);
    for (int i = 0; i < size; ++i) table[i] = static_cast<uint16_t>(function(i));
    return table;
}

/// Maps a run of a mosaic row, whose two colours have tables of one size; `first` is that of `in[0]`. A
/// sample beyond the tables takes their last entry. `in` and `out` may be the same.
void MapAlternately(const SampleTable& first, const SampleTable& second, const uint16_t* in, uint16_t* out,
                    int count);

}  // namespace pav
