/*
 * Computes the noise reduction from plain formulas, one sample at a time, as the standard for the
 * library's forms. ReferenceReduction filters each of the four color planes through a pyramid of
 * up to six levels, then derives blue and red chroma from the unfiltered mosaic through up to
 * seven. Both go through Rebuild, which cores the detail of each level and adds it to the expanded
 * coarser result. Integer widths, truncation and limits are part of the result, so they must stay
 * as they are.
 */
#include "develop_cpu/hq/lapnr/nr_reference.h"

#include <algorithm>
#include <bit>
#include <cstdlib>

namespace pav::test {
namespace {

// Stores 16 bits, read as signed.
struct Grid {
    int width = 0;
    int height = 0;
    std::vector<int16_t> values;

    // Calls `value` with column and row, row by row, and keeps the low 16 bits: 40000 is stored as
    // -25536.
    template <class Value>
    Grid(int columns, int rows, const Value& value) : width(columns), height(rows) {
        for (int i = 0; i < width * height; ++i) {
            values.push_back(static_cast<int16_t>(value(i % width, i / width)));
        }
    }

    // Only the whole index is checked: a column past the end of a row reads the next row.
    int operator()(int x, int y) const { return values.at(y * width + x); }
};

using Levels = std::vector<Grid>;

// The position in the cell of red, the two greens and blue.
constexpr int kSites[4][2] = {{1, 0}, {0, 0}, {1, 1}, {0, 1}};

// Imitates 32-bit overflow without undefined behaviour, as the sums are made in 64 bits:
// 2147483648 becomes -2147483648.
int64_t Wrap(int64_t value) {
    return static_cast<int32_t>(value);
}

// The range has one more value below zero: -16384 to 16383 by default.
int64_t Limit(int64_t value, int64_t limit = 16383) {
    return std::clamp(value, -limit - 1, limit);
}

// Weights 1, 2, 1 in each direction, two samples apart. Where a row is missing above or below, the
// middle row takes the full weight of 4; where a column is missing, only the middle column counts.
// The divisions truncate towards zero, which a shift would not do for negative sums.
int Shrunk(const Grid& g, int x, int y) {
    const bool edge = y - 2 < 0 || y + 2 > g.height - 1;
    const auto column = [&](int i) { return g(i, edge ? y : y - 2) + 2 * g(i, y) + g(i, edge ? y : y + 2); };
    if (x - 2 < 0 || x + 2 > g.width - 1) return column(x) / 4;
    return (column(x - 2) + 2 * column(x) + column(x + 2)) / 16;
}

// At an even coordinate both neighbours coincide, so (3, 2) is the mean of s(1, 1) and s(2, 1).
// Past the last sample the nearest one is repeated: in a row of 5 over one of 2, column 4 takes
// sample 1.
int Expanded(const Grid& s, int x, int y) {
    if ((x + 1) / 2 >= s.width || (y + 1) / 2 >= s.height) {
        return s(std::min(x / 2, s.width - 1), std::min(y / 2, s.height - 1));
    }
    return (s(x / 2, y / 2) + s((x + 1) / 2, y / 2) + s(x / 2, (y + 1) / 2) + s((x + 1) / 2, (y + 1) / 2)) /
           4;
}

Levels PyramidOf(const Grid& finest, size_t most) {
    Levels levels = {finest};
    while (levels.size() < most && levels.back().width >= 2 && levels.back().height >= 2) {
        // A copy, so the lambda does not refer into the vector while it grows.
        const Grid fine = levels.back();
        levels.emplace_back(fine.width / 2, fine.height / 2,
                            [&](int x, int y) { return Shrunk(fine, 2 * x, 2 * y); });
    }
    return levels;
}

Grid Median(const Grid& g) {
    return {g.width, g.height, [&](int x, int y) {
                // The last one to three columns stay unfiltered: from column 9 at width 10, from
                // column 6 at width 9. So the window never passes the right edge, and only the
                // left one needs a limit.
                if (x >= (g.width - 1) / 3 * 3) return g(x, y);
                std::array<int, 9> window{};
                for (int i = 0; i < 9; ++i) {
                    window[i] = g(std::max(x + i % 3 - 1, 0), std::clamp(y + i / 3 - 1, 0, g.height - 1));
                }
                std::ranges::sort(window);
                return window[4];
            }};
}

// Keeps a reference to the mosaic, which must outlive it, and reads the set as a flat array of
// words.
class Reference {
public:
    Reference(const NrMosaic& mosaic, const NrSet& set, NrForm form)
        : mosaic_(mosaic), words_(std::bit_cast<NrWords>(set)), gpu_(form == NrForm::kGpu) {}

    // `out` must hold the unfiltered samples on entry, because Mix blends with them. A plane too
    // small for a second level is left as it is.
    void FilterColor(int color, std::vector<uint16_t>& out) const {
        const auto index = [&](int x, int y) {
            return (2 * y + kSites[color][1]) * mosaic_.width + 2 * x + kSites[color][0];
        };
        const Levels levels = PyramidOf({mosaic_.width / 2, mosaic_.height / 2,
                                         [&](int x, int y) { return mosaic_.samples[index(x, y)]; }},
                                        6);
        if (levels.size() < 2) return;
        const Grid rebuilt = Rebuild(levels, 32767, [&](int level, int smooth, int expanded) {
            // Each record has 24 words, four records to a level: level 1 of color 2 starts at 274
            // + 96 + 48 = 418.
            return CoreLuminance(274 + 96 * level + 24 * color, smooth, expanded);
        });
        for (int y = 0; y < rebuilt.height; ++y) {
            for (int x = 0; x < rebuilt.width; ++x) out[index(x, y)] = Mix(rebuilt(x, y), out[index(x, y)]);
        }
    }

    Grid Chroma(int color) const {
        const auto pyramidOf = [&](int c) {
            return PyramidOf({mosaic_.width, mosaic_.height, [&](int x, int y) { return Bilinear(c, x, y); }},
                             7);
        };
        const Levels greens1 = pyramidOf(1);
        const Levels greens2 = pyramidOf(2);
        Levels levels = pyramidOf(color);
        for (size_t k = 0; k < levels.size(); ++k) {
            const Grid difference(levels[k].width, levels[k].height, [&](int x, int y) {
                // Red or blue is set against the greens after shrinking, at each level separately,
                // not once at the finest.
                return Difference(levels[k](x, y), greens1[k](x, y), greens2[k](x, y), Word(754 + k));
            });
            // Only the value 1 turns the median on; 2 leaves it off.
            levels[k] = Word(761 + k) == 1 ? Median(difference) : difference;
        }
        return Rebuild(levels, 16383, [&](int level, int smooth, int expanded) {
            const auto [rise, offset] = Segment(768 + 11 * level, std::abs(smooth - expanded));
            return Limit(Wrap(smooth >= expanded ? rise + offset : -rise - offset));
        });
    }

private:
    int64_t Word(size_t index) const { return words_.at(index); }
    int Shift(size_t index) const { return words_.at(index) & 31; }

    template <class Core>
    Grid Rebuild(const Levels& levels, int limit, const Core& core, int level = 0) const {
        const bool last = level + 2 == static_cast<int>(levels.size());
        const Grid coarse = last ? levels.back() : Rebuild(levels, limit, core, level + 1);
        return {levels[level].width, levels[level].height, [&](int x, int y) {
                    const int64_t sum = core(level, levels[level](x, y), Expanded(levels[level + 1], x, y)) +
                                        Expanded(coarse, x, y);
                    // With a sum of 40000 and the limit 16383, the CPU form wraps to -25536 and
                    // ends at -16384, while the GPU form ends at 16383. The level above the
                    // coarsest has the wider limit.
                    return Limit(gpu_ ? sum : static_cast<int16_t>(sum), last ? 32767 : limit);
                }};
    }

    // Two knees split the magnitude into three pieces, each with a slope, a shift and, past the
    // first, an offset. With knees 100 and 400, slope 16 and shift 4, a magnitude of 250 rises by
    // (250 - 100) * 16 >> 4 = 150. A magnitude equal to a knee belongs to the piece above it.
    std::array<int64_t, 2> Segment(size_t record, int64_t a) const {
        int k = 0;
        while (k < 2 && a >= Word(record + k)) ++k;
        const int64_t knee = k == 0 ? 0 : Word(record + k - 1);
        return {Wrap(Wrap(a - knee) * Word(record + 2 + k)) >> Shift(record + 5 + k),
                k == 0 ? 0 : Word(record + 8 + k)};
    }

    int64_t CoreLuminance(size_t record, int smooth, int expanded) const {
        // The curve has 256 entries, chosen by the brightness of the coarser level; negative
        // brightness takes the first.
        int64_t strength = Word(18 + std::clamp(expanded >> 6, 0, 255));
        // 64 stands for one, so a master of 45 turns 100 into 70. Zero leaves the curve unscaled.
        if (Word(17) != 0) strength = Wrap(strength * Word(17)) >> 6;
        const int64_t deadZone = Wrap(Word(record) * strength) >> Shift(record + 1);
        const int64_t a = std::max<int64_t>(Wrap(std::abs(smooth - expanded) - deadZone), 0);
        // Rising and falling detail have separate records of 11 words.
        const auto [rise, offset] = Segment(record + (smooth >= expanded ? 2 : 13), a);
        const int64_t v = Limit(Wrap(Limit(rise) + offset));
        // `v` can be -16384, whose negative exceeds the CPU's limit by one.
        return Limit(smooth >= expanded ? v : -v, gpu_ ? 32767 : 16383);
    }

    // The share of the unfiltered sample comes from a table of 1024 words, indexed by the rebuilt
    // value. A word of 2048 gives 256 of 1024, so 1000 rebuilt and 2000 unfiltered mix to 1250.
    int64_t Mix(int rebuilt, int unfiltered) const {
        const int64_t v = std::max(rebuilt, 0);
        const int64_t index = std::clamp<int64_t>(Wrap(v - Word(835)) >> Shift(836), 0, 1023);
        const int64_t m = std::clamp<int64_t>(Word(848 + index) >> 3, 0, 1024);
        return std::min<int64_t>(((1024 - m) * v + m * unfiltered) / 1024, 32767);
    }

    int Bilinear(int color, int x, int y) const {
        const auto at = [&](int dx, int dy) -> int {
            const int column = std::clamp(x + dx, 0, mosaic_.width - 1);
            const int row = std::clamp(y + dy, 0, mosaic_.height - 1);
            const bool missing = column != x + dx || row != y + dy;
            // The two forms differ only for diagonals: a missing horizontal or vertical neighbour
            // is limited to the pixel itself in either case.
            return mosaic_.samples[gpu_ && missing ? y * mosaic_.width + x : row * mosaic_.width + column];
        };
        // One string for each site of the cell, one letter for each color: at the first site red
        // lies to the sides, the first green is the sample itself, the second green is diagonal
        // and blue is above and below.
        constexpr const char* kEstimates[] = {"HSDV", "SHVD", "DVHS", "VDSH"};
        switch (kEstimates[x % 2 + y % 2 * 2][color]) {
        case 'H': return (at(-1, 0) + at(1, 0) + 1) >> 1;
        case 'V': return (at(0, -1) + at(0, 1) + 1) >> 1;
        case 'D': return (at(-1, -1) + at(1, -1) + at(-1, 1) + at(1, 1) + 2) >> 2;
        default: return at(0, 0);
        }
    }

    // Moves from the difference to the mean green towards the smaller of that and the difference
    // to the nearer green, by alpha in 32. For 1000 with greens 900 and 1000 these are 50 and 0,
    // so an alpha of 16 gives 25.
    static int64_t Difference(int color, int g1, int g2, int64_t alpha) {
        const int d0 = color - ((g1 + g2) >> 1);
        const int dg = std::abs(color - g1) < std::abs(color - g2) ? color - g1 : color - g2;
        return Wrap((32 - alpha) * d0 + alpha * (std::abs(d0) < std::abs(dg) ? d0 : dg)) >> 5;
    }

    const NrMosaic& mosaic_;
    NrWords words_;
    bool gpu_;
};

}  // namespace

NrResult ReferenceReduction(const NrMosaic& mosaic, const NrSet& set, NrForm form) {
    const Reference reference(mosaic, set, form);
    NrResult result{mosaic.samples};
    for (int color = 0; color < 4; ++color) reference.FilterColor(color, result.mosaic);
    const Grid blue = reference.Chroma(3);
    const Grid red = reference.Chroma(0);
    for (size_t i = 0; i < red.values.size(); ++i) {
        result.chroma.insert(result.chroma.end(), {blue.values[i], red.values[i]});
    }
    return result;
}

}  // namespace pav::test
