/*
 * Filters the mosaic's four colours in place on the pyramid levels from 1 up. Each colour's
 * samples are copied into level 1 and shrunk; each level but the coarsest then gets its cored
 * difference from the expansion of the next, and the levels are added up from coarse to fine. The
 * result is mixed with the mosaic's samples, which stay unfiltered until then. Each pass reads
 * planes that the pass before must have finished.
 */
#include "core/vectorize.h"
#include "develop_cpu/hq/lapnr/host_formulas.h"
#include "develop_cpu/hq/lapnr/passes.h"

namespace pav::lapnr {
namespace {

// The first sample of a colour in row `y` of the cells.
uint16_t* SitesOf(const Plane& mosaic, int color, int y) {
    return mosaic.Row(2 * y + SiteRow(color)) + SiteColumn(color);
}

void SeparateRow(const uint16_t* sites, int16_t* __restrict out, int count) {
    for (ptrdiff_t x = 0; x < count; ++x) out[x] = sites[2 * x];
}

// `row` holds the expansion, and receives the coefficients.
void CoreRow(NrPlaneRecord record, const NrY2bc* y2bc, bool keepExpansion, const int16_t* smooth,
             int16_t* __restrict row, int count) {
    for (ptrdiff_t x = 0; x < count; ++x) {
        const int expanded = row[x];
        // The strength follows the expansion, not the sample itself. For a sample of 1000 over an
        // expansion of 960, the coefficient to core is 40, and the last level stores the cored
        // value plus 960.
        const int cored = CoreLuminance(record, DeadZoneStrength(y2bc, expanded), smooth[x] - expanded);
        row[x] = min(cored, 16383) + (keepExpansion ? expanded : 0);
    }
}

void RebayerRow(const NrSimpleMix* mix, const int16_t* rebuilt, uint16_t* __restrict sites, int count) {
    for (ptrdiff_t x = 0; x < count; ++x) sites[2 * x] = MixBack(mix, rebuilt[x], sites[2 * x]);
}

void Separate(const PyramidWork& work) {
    work.ForEachRow(1, kAllColors, [&](int color, int y) {
        const SignedPlane out = work.pyramid.Smooth(1, color);
        Vectorized<SeparateRow>(SitesOf(work.mosaic, color, y), out.Row(y), out.width);
    });
}

// The last level with coefficients carries the coarse image too.
void CalculateCoefficients(const PyramidWork& work, int level, bool isLast) {
    work.ForEachRow(level, kAllColors, [&](int color, int y) {
        const SignedPlane out = work.pyramid.Coefficients(level, color);
        ExpandRow(work.pyramid.Smooth(level + 1, color), out, y);
        Vectorized<CoreRow>(work.set.planes[level - 1][color], &work.set.y2bc, isLast,
                            work.pyramid.Smooth(level, color).Row(y), out.Row(y), out.width);
    });
}

void Composite(const PyramidWork& work, int level) {
    work.ForEachRow(level, kAllColors, [&](int color, int y) {
        AddExpandedRow(work.pyramid.Coefficients(level + 1, color), work.pyramid.Coefficients(level, color),
                       y);
    });
}

void Rebayer(const PyramidWork& work) {
    work.ForEachRow(1, kAllColors, [&](int color, int y) {
        const SignedPlane rebuilt = work.pyramid.Coefficients(1, color);
        Vectorized<RebayerRow>(&work.set.mix, rebuilt.Row(y), SitesOf(work.mosaic, color, y), rebuilt.width);
    });
}

}  // namespace

void RunLuminancePath(const PyramidWork& work) {
    const int last = work.pyramid.Coarsest() - 1;
    // With a coarsest level of 0 or 1 there is nothing to core, and the mosaic stays as it is.
    if (last < 1) return;
    Separate(work);
    work.ShrinkFrom(1);
    for (int level = 1; level <= last; ++level) CalculateCoefficients(work, level, level == last);
    // For a coarsest level of 6, level 5 already holds its whole image, so the adding starts at
    // level 4 and ends at level 1.
    for (int level = last - 1; level >= 1; --level) Composite(work, level);
    Rebayer(work);
}

}  // namespace pav::lapnr
