#pragma once

#include "core/function_ref.h"
#include "core/worker_pool.h"

namespace pav {

/// The rectangle that a dispatcher shares out.
struct BandRequest {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

/// The reach of a filter. The bands stay (size / 2 + 1) / 2 * 2 samples clear of each edge.
struct KernelSize {
    int width = 1;
    int height = 1;
};

/// One worker's share. Every band starts an even number of rows below the first, so all have the same
/// colour-filter phase. A band may be empty, but never negative.
struct BandJob {
    int firstRow = 0;
    int endRow = 0;  ///< exclusive
    int firstCol = 0;
    int lastCol = 0;  ///< inclusive
    int bandIndex = 0;
};

using BandBody = FunctionRef<void(const BandJob&)>;

/// Band `index` of `count`; the last takes the rows that are left.
BandJob CutBand(const BandRequest& request, KernelSize kernel, int index, int count);

/// Runs one band on each worker, or a single band when `parallel` is clear, and waits for all.
void DispatchBands(WorkerPool& pool, BandBody body, const BandRequest& request, KernelSize kernel = {},
                   bool parallel = true);

/// How many bands `RunBandsOnThreads` makes where a pool of count 0 has `workers`.
int OneShotBandCount(int workers);

/// Runs the bands on the caller's thread and on threads made for this call, and waits for all.
void RunBandsOnThreads(BandBody body, const BandRequest& request);

}  // namespace pav
