/*
 * Cuts a rectangle into horizontal bands and runs a body on each, on a given pool or on one made
 * for the call. DispatchBands calls CutBand inside each worker, so the bands depend only on the
 * worker's index and the count, and need no shared state.
 */
#include "core/bands.h"

#include <algorithm>

namespace pav {
namespace {

int Margin(int kernelSize) {
    // Rounds half the kernel up to an even number, which keeps the colour-filter phase: size 1
    // gives 0, sizes 3 and 5 give 2, and 7 gives 4.
    return (kernelSize / 2 + 1) / 2 * 2;
}

}  // namespace

BandJob CutBand(const BandRequest& request, KernelSize kernel, int index, int count) {
    const int columns = std::max(request.width - 2 * Margin(kernel.width), 0);
    const int rows = std::max(request.height - 2 * Margin(kernel.height), 0);
    // For 1080 rows and 8 bands, 135 is rounded down to 134; the last band then takes the
    // remaining 142. `count` must not be 0.
    const int bandRows = rows / count / 2 * 2;
    const int left = request.x + Margin(kernel.width);
    const int top = request.y + Margin(kernel.height);
    return {.firstRow = top + index * bandRows,
            .endRow = top + (index == count - 1 ? rows : (index + 1) * bandRows),
            .firstCol = left,
            .lastCol = left + columns - 1,
            .bandIndex = index};
}

void DispatchBands(WorkerPool& pool, BandBody body, const BandRequest& request, KernelSize kernel,
                   bool parallel) {
    if (parallel) {
        pool.Run([&](int worker) { body(CutBand(request, kernel, worker, pool.WorkerCount())); });
    } else {
        body(CutBand(request, kernel, 0, 1));
    }
}

// A thread for each worker up to 6, and from 12 workers on one for every second worker.
int OneShotBandCount(int workers) {
    workers = std::max(workers, 1);
    // Holds the count at 6 from 7 to 13 workers, so it never falls as workers are added; 16
    // workers give 8.
    return workers <= 6 ? workers : std::max(workers / 2, 6);
}

void RunBandsOnThreads(BandBody body, const BandRequest& request) {
    WorkerPool threads(OneShotBandCount(DefaultWorkerCount()));
    DispatchBands(threads, body, request);
}

}  // namespace pav
