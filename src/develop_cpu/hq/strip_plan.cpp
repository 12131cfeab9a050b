#include "develop_cpu/hq/strip_plan.h"

#include <algorithm>

#include "platform/processor.h"

namespace pav {
namespace {

// Below this a strip spends more on its neighbours' rows than the cache gains it, and below twice its overlap
// it makes more than a third of the first steps' rows again.
constexpr int kFewestRows = 32;

// What a core has of the last-level cache on most processors, where the system does not say.
constexpr int64_t kDefaultCacheShare = int64_t{2} << 20;

int CeilDiv(int numerator, int denominator) {
    return (numerator + denominator - 1) / denominator;
}

int RoundUp(int rows, int granularity) {
    return CeilDiv(rows, granularity) * granularity;
}

}  // namespace

// With k strips for each worker the strips are of nearly one height and fill the last round nearly. The first
// k whose strips fit is taken, since higher strips repeat fewer of their neighbours' rows; where none fits,
// the last k whose strips are not too low.
StripPlan PlanStrips(const StripDemand& demand) {
    const int workers = std::max(demand.workers, 1);
    const int rows = std::max(demand.rows, 1);
    const int granularity = std::max(demand.granularity, 1);
    const int64_t fitting = demand.cacheShare / std::max<int64_t>(demand.rowBytes, 1) - demand.overlapRows;
    const int fewest = RoundUp(std::max(kFewestRows, 2 * demand.overlapRows), granularity);
    int height = fewest;
    for (int perWorker = 1; perWorker <= rows; ++perWorker) {
        const int even = RoundUp(CeilDiv(rows, perWorker * workers), granularity);
        if (even < fewest) break;
        height = even;
        if (even <= fitting) break;
    }
    return CutIntoStrips(rows, height, workers);
}

StripPlan CutIntoStrips(int rows, int height, int workers) {
    const int strips = CeilDiv(std::max(rows, 0), std::max(height, 1));
    return {.rows = height, .strips = strips, .rounds = CeilDiv(strips, std::max(workers, 1))};
}

// Workers that outnumber the processors sharing one cache take turns on theirs.
int64_t LastLevelCacheShare(int workers) {
    static const CacheFacts cache = FindLastLevelCache();
    if (cache.bytes <= 0) return kDefaultCacheShare;
    return cache.bytes / std::clamp(workers, 1, std::max(cache.sharedBy, 1));
}

}  // namespace pav
