#include "core/bands.h"

#include <algorithm>

#include "platform/processor.h"

namespace pav {
namespace {

int Margin(int kernelSize) {
    return (kernelSize / 2 + 1) / 2 * 2;
}

}  // namespace

BandJob CutBand(const BandRequest& request, KernelSize kernel, int index, int count) {
    const int columns = std::max(request.width - 2 * Margin(kernel.width), 0);
    const int rows = std::max(request.height - 2 * Margin(kernel.height), 0);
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

int OneShotBandCount(int processors) {
    if (processors > 48) return 12;
    if (processors >= 24) return processors / 4;
    return std::clamp(processors / 2, 1, 6);
}

void RunBandsOnThreads(BandBody body, const BandRequest& request) {
    WorkerPool threads(OneShotBandCount(ProcessorCount()));
    DispatchBands(threads, body, request);
}

}  // namespace pav
