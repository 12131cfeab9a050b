#pragma once

#include <cstdint>
#include <vector>

#include "core/tone_curves.h"
#include "develop_cpu/common/builtin_tables.h"

namespace pav {

/// A function of a sample, worked out once per frame for each value that the sample can have.
class SampleTable {
public:
    SampleTable() = default;

    template <class Function>
    SampleTable(int size, const Function& function) : values_(size + 1) {
        for (int i = 0; i < size; ++i) values_[i] = static_cast<uint16_t>(function(i));
    }

    explicit SampleTable(const Table14& table) : SampleTable(table.size(), [&](int i) { return table[i]; }) {}

    /// With the spare entry behind it that a curve promises.
    CurveRef Curve() const { return {{values_.data(), values_.size() - 1}}; }

private:
    std::vector<uint16_t> values_{0};
};

/// Maps a run of a mosaic row, whose two colours have tables of one size; `first` is that of `in[0]`. A
/// sample beyond the tables takes their last entry. `in` and `out` may be the same.
void MapAlternately(const SampleTable& first, const SampleTable& second, const uint16_t* in, uint16_t* out,
                    int count);

}  // namespace pav
