#pragma once

#include <array>
#include <cstdint>
#include <iosfwd>
#include <span>
#include <vector>

#include "PavSdk.h"

namespace pav {

using Rgb32 = std::array<uint32_t, 3>;

/// A cube of 33 x 33 x 33 RGB nodes, red running fastest and blue slowest.
class Lut3D {
public:
    static constexpr int kPoints = 33;
    static constexpr int kNodeCount = kPoints * kPoints * kPoints;

    /// R, G, B and a zero, so that a node is one vector load. A text LUT's 1.0 is 65536.
    using Node = std::array<uint32_t, 4>;

    /// Larger values are cut to this, which keeps the interpolation's sums within 31 bits.
    static constexpr uint32_t kMaxNodeValue = (1U << 24) - 1;

    Lut3D() : nodes_(kNodeCount) {}

    std::span<const Node> Nodes() const { return nodes_; }
    void SetNode(int index, const Rgb32& rgb);

    /// The nodes as 16-bit triplets, the form that a GPU context uploads.
    std::vector<uint16_t> FlatCopy() const;

private:
    std::vector<Node> nodes_;
};

/// The corners of one cell; corner 4 dr + 2 dg + db lies dr, dg and db nodes from its origin.
using LutCorners = std::array<Rgb32, 8>;

/// Fetches the cell around `rgb`; false when it lies outside the cube.
bool LookupLut3D(const Rgb32& rgb, const Lut3D& lut, LutCorners& corners);

/// Tetrahedral interpolation inside the cell, at 64 steps per axis.
Rgb32 InterpolateLut3D(const Rgb32& rgb, const LutCorners& corners);

/// Both readers give kPavError_Internal, and a table that must not be used, unless every node was read.
PavError ReadCubeLut(std::istream& file, Lut3D& lut);
PavError ReadBinaryLut(std::istream& file, Lut3D& lut);

}  // namespace pav
