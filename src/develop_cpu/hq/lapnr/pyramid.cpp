/*
 * Holds the pyramid's planes and the row operations that lead from one level to the next. `Fit`
 * sizes the planes and has to come before any view is taken. Shrinking makes a coarser row, while
 * expanding either replaces a finer row or adds to it, with one template for both.
 */
#include "develop_cpu/hq/lapnr/pyramid.h"

#include "core/vectorize.h"
#include "develop_cpu/hq/lapnr/host_formulas.h"

namespace pav::lapnr {
namespace {

void Shrink(SignedPlane fine, SignedPlane coarse, int y) {
    const int16_t* centre = fine.Row(2 * y);
    const ptrdiff_t down = ShrinkReach(2 * y, fine.height) * fine.stride;
    const auto column = [&](ptrdiff_t x) { return centre[x - down] + 2 * centre[x] + centre[x + down]; };
    int16_t* __restrict out = coarse.Row(y);

    const ptrdiff_t last = coarse.width - 1;
    // These columns have both neighbours at a distance of 2, so the loop needs no border test. In
    // a flat area of 100, each column sum is 400, and (400 + 800 + 400) / 16 is 100 again.
    for (ptrdiff_t x = 1; x < last; ++x) {
        out[x] = (column(2 * x - 2) + 2 * column(2 * x) + column(2 * x + 2)) / 16;
    }
    // In a plane one sample wide, both turns compute the same column.
    for (const int x : {0, coarse.width - 1}) {
        const int reach = ShrinkReach(2 * x, fine.width);
        out[x] = (column(2 * x - reach) + 2 * column(2 * x) + column(2 * x + reach)) / 16;
    }
}

template <bool Adds>
void Expand(SignedPlane coarse, SignedPlane fine, int y) {
    int16_t* __restrict out = fine.Row(y);
    const auto put = [&](ptrdiff_t x, int value) { out[x] = Adds ? out[x] + value : value; };
    const int16_t* upper = coarse.Row(min(y / 2, coarse.height - 1));
    // An even row lies on a coarse row, so `upper` and `lower` are the same; an odd one lies
    // between two. With 10, 20 above 30, 40, row 1 starts with 20, 25. Where the lower row is
    // missing, the odd columns repeat their left sample as well.
    const bool hasLower = (y + 1) / 2 < coarse.height;
    const int16_t* lower = hasLower ? coarse.Row((y + 1) / 2) : upper;

    const ptrdiff_t last = coarse.width - 1;
    for (ptrdiff_t x = 0; x < last; ++x) {
        const int left = upper[x] + lower[x];
        const int right = upper[x + 1] + lower[x + 1];
        put(2 * x, left / 2);
        put(2 * x + 1, (left + (hasLower ? right : left)) / 4);
    }
    put(2 * last, (upper[last] + lower[last]) / 2);
    // An odd width leaves two columns here: from 3 coarse samples to 7 fine ones, columns 5 and 6
    // repeat the last sample.
    for (ptrdiff_t x = 2 * last + 1; x < fine.width; ++x) put(x, upper[last]);
}

}  // namespace

void Pyramid::Fit(int width, int height) {
    coarsest_ = CoarsestLevel(width, height);
    for (int level = 0; level <= coarsest_; ++level) {
        const Area area{0, 0, width >> level, height >> level};
        for (int color = 0; color < kNrColors; ++color) {
            smooth_[level][color].Cover(area);
            if (level > 0 || color == kNrRed || color == kNrBlue) coefficients_[level][color].Cover(area);
        }
    }
}

SignedPlane Pyramid::Signed(WorkPlane& plane) {
    return {plane.SignedAt(0, 0), plane.Stride(), plane.Covered().Width(), plane.Covered().Height()};
}

void ShrinkRow(SignedPlane fine, SignedPlane coarse, int y) {
    Vectorized<Shrink>(fine, coarse, y);
}

void ExpandRow(SignedPlane coarse, SignedPlane fine, int y) {
    Vectorized<Expand<false>>(coarse, fine, y);
}

void AddExpandedRow(SignedPlane coarse, SignedPlane fine, int y) {
    Vectorized<Expand<true>>(coarse, fine, y);
}

}  // namespace pav::lapnr
