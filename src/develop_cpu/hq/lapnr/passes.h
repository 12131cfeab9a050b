#pragma once

// The noise reduction splits a plane into a Laplacian pyramid: each level keeps only what it has beyond the
// expansion of the next coarser one. Small coefficients are mostly noise, so they are cored before the levels
// are added up again. The luminance path does that to the mosaic's four colours, the chroma path to red and
// blue less green.

#include <initializer_list>

#include "core/function_ref.h"
#include "core/worker_pool.h"
#include "develop_cpu/hq/lapnr/param_set.h"
#include "develop_cpu/hq/lapnr/pyramid.h"

namespace pav::lapnr {

/// What the passes over one mosaic share.
struct PyramidWork {
    WorkerPool& pool;
    const LAPNR_PARAM_SET_T& set;
    Plane mosaic;  ///< cells of G1 R over B G2
    Pyramid& pyramid;

    using Colors = std::initializer_list<int>;

    /// One pass: calls `body` for each of the colours in every row of a level, band by band.
    void ForEachRow(int level, Colors colors, FunctionRef<void(int color, int y)> body) const;

    /// Makes the smooth planes of all levels that are coarser than `level`.
    void ShrinkFrom(int level) const;
};

inline constexpr PyramidWork::Colors kAllColors = {kNrRed, kNrGreen1, kNrGreen2, kNrBlue};

/// Filters the mosaic in place, and leaves its red and blue less green in the coefficients of level 0. The
/// pyramid has been fitted to the mosaic.
void ReduceNoise(const PyramidWork& work);

// Its three parts, in their order.

/// Interpolates each colour into the smooth planes of level 0.
void BilinearSplit(const PyramidWork& work);

/// Leaves level 0 alone.
void RunLuminancePath(const PyramidWork& work);

/// Starts from level 0, and does not read the mosaic.
void RunChromaPath(const PyramidWork& work);

}  // namespace pav::lapnr
