/*
 * Spreads the rows of a pass over the worker pool, and runs the parts of the noise reduction in
 * order.
 */
#include "develop_cpu/hq/lapnr/passes.h"

#include "core/bands.h"

namespace pav::lapnr {

void PyramidWork::ForEachRow(int level, Colors colors, FunctionRef<void(int color, int y)> body) const {
    const auto band = [&](const BandJob& job) {
        for (int y = job.firstRow; y < job.endRow; ++y) {
            for (const int color : colors) body(color, y);
        }
    };
    DispatchBands(pool, band, {.width = mosaic.width >> level, .height = mosaic.height >> level});
}

void PyramidWork::ShrinkFrom(int level) const {
    for (; level < pyramid.Coarsest(); ++level) {
        // A coarse row reads several rows of the finer level, so that level must be finished
        // before this pass begins.
        ForEachRow(level + 1, kAllColors, [&](int color, int y) {
            ShrinkRow(pyramid.Smooth(level, color), pyramid.Smooth(level + 1, color), y);
        });
    }
}

void ReduceNoise(const PyramidWork& work) {
    // Comes first because the luminance path overwrites the mosaic.
    BilinearSplit(work);
    RunLuminancePath(work);
    RunChromaPath(work);
}

}  // namespace pav::lapnr
