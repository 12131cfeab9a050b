#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "develop_cpu/hq/area.h"
#include "develop_cpu/hq/work_plane.h"

namespace pav {

/// One mosaic row as pairs of a green site and the red or blue site to its right.
struct SitePairs {
    int x;  ///< of the first green site
    int count;
    size_t own;    ///< the row's colour, kRed or kBlue
    size_t other;  ///< the colour of the rows above and below
};

/// Which colour lies where, counted from the frame's origin.
class BayerPattern {
public:
    explicit BayerPattern(uint32_t cfaPattern) : redColumn_(cfaPattern & 1), redRow_((cfaPattern >> 1) & 1) {}

    bool IsRedRow(int y) const { return (y & 1) == redRow_; }
    bool IsGreen(int x, int y) const { return ((x & 1) == redColumn_) != IsRedRow(y); }
    size_t ColorAt(int x, int y) const { return IsGreen(x, y) ? kGreen : RowColor(y); }

    /// The pairs that cover row `y` of `area`. They stick out by up to one column on either side.
    SitePairs Pairs(const Area& area, int y) const {
        const int x = IsGreen(area.left, y) ? area.left : area.left - 1;
        return {x, (area.right - x + 1) / 2, RowColor(y), RowColor(y + 1)};
    }

private:
    size_t RowColor(int y) const { return IsRedRow(y) ? kRed : kBlue; }

    int redColumn_;
    int redRow_;
};

/// Reads one sample.
struct ReadSample {
    int operator()(const uint16_t* sample) const { return *sample; }
};

/// Reads a sample as the low half of the 32-bit word that starts at it. In a loop over pairs of sites the
/// words of a row lie side by side, so a vector of them holds the row's samples already split by column
/// parity, and one load and mask give a sample to each lane where a load of 16-bit samples would need
/// shuffles.
struct ReadLowHalf {
    int operator()(const uint16_t* sample) const {
        uint32_t word;
        std::memcpy(&word, sample, sizeof(word));
        return static_cast<int>(word & 0xFFFF);
    }
};

/// Stores the results of a pair of sites, `first` that of the left one, as one 32-bit word: the counterpart
/// of `ReadLowHalf`, which keeps a loop over pairs in 32-bit lanes, where two 16-bit stores would halve the
/// lanes of every value before them.
template <class Sample>
void StorePair(Sample* at, int first, int second) {
    static_assert(std::endian::native == std::endian::little,
                  "the low half of a word must be its first sample");
    const uint32_t word = static_cast<uint16_t>(first) | static_cast<uint32_t>(static_cast<uint16_t>(second))
                                                             << 16;
    std::memcpy(at, &word, sizeof(word));
}

/// A sample and its surroundings. Every function but the first two returns a sum.
template <class Read>
struct BasicSite {
    const uint16_t* sample;
    ptrdiff_t stride;

    int At(int dx, int dy) const { return Read{}(sample + dy * stride + dx); }
    int Centre() const { return At(0, 0); }

    /// The two samples at this distance along the row, and along the column.
    int Across(int distance) const { return At(-distance, 0) + At(distance, 0); }
    int Down(int distance) const { return At(0, -distance) + At(0, distance); }
    int Cross(int distance) const { return Across(distance) + Down(distance); }

    /// The four samples at (+-dx, +-dy).
    int Corners(int dx, int dy) const { return At(-dx, -dy) + At(dx, -dy) + At(-dx, dy) + At(dx, dy); }

    /// The weights 1, 6, 1 in both directions, summing to 64, on the samples of the site's own colour.
    int OwnLattice() const { return 36 * Centre() + 6 * Cross(2) + Corners(2, 2); }

    BasicSite operator+(ptrdiff_t columns) const { return {sample + columns, stride}; }
};

using Site = BasicSite<ReadSample>;

/// For loops over pairs of sites, `bayer + 2 * i` and the one after it. It reads one sample past the
/// rightmost that a formula names.
using PairedSite = BasicSite<ReadLowHalf>;

template <class SiteType = Site>
SiteType SiteAt(const WorkPlane& plane, int x, int y) {
    return {plane.At(x, y), plane.Stride()};
}

}  // namespace pav
