#pragma once

#include <array>
#include <cstdint>

#include "develop_cpu/common/plane.h"
#include "develop_cpu/hq/lapnr/param_set.h"
#include "develop_cpu/hq/work_plane.h"

namespace pav::lapnr {

using SignedPlane = PlaneView<int16_t>;

/// The planes of all levels, which are kept from frame to frame. No pass reads what an earlier frame left.
class Pyramid {
public:
    /// Makes room for a mosaic of at least 2 x 2 samples. Throws std::bad_alloc.
    void Fit(int width, int height);

    /// 6, unless the mosaic is too small for that.
    int Coarsest() const { return coarsest_; }

    /// A colour, ever smoother from level to level.
    SignedPlane Smooth(int level, int color) { return Signed(smooth_[level][color]); }

    /// What a level has beyond the next, and then the level as it is rebuilt. Level 0 has no greens.
    SignedPlane Coefficients(int level, int color) { return Signed(coefficients_[level][color]); }

private:
    using Levels = std::array<std::array<WorkPlane, kNrColors>, kNrLevels>;

    static SignedPlane Signed(WorkPlane& plane);

    Levels smooth_;
    Levels coefficients_;
    int coarsest_ = 0;
};

// Row `y` of a level, from its neighbour in the pyramid.

/// The weights 1, 2, 1 in both directions, on every second sample of `fine`.
void ShrinkRow(SignedPlane fine, SignedPlane coarse, int y);

/// Bilinear, but the nearest sample where a neighbour is missing.
void ExpandRow(SignedPlane coarse, SignedPlane fine, int y);

/// Adds the expansion to what the row holds, wrapping at 16 bits.
void AddExpandedRow(SignedPlane coarse, SignedPlane fine, int y);

}  // namespace pav::lapnr
