#pragma once

#include <cstdint>

namespace pav {

/// How the rows of an area are cut into strips, which the workers take one after another.
struct StripPlan {
    int rows = 0;  ///< of every strip but the last, which may have fewer
    int strips = 0;
    int rounds = 0;  ///< strips that the busiest worker takes, when each takes the next as it is free
};

/// What a plan is made for.
struct StripDemand {
    int workers = 1;
    int rows = 0;            ///< of the area
    int granularity = 2;     ///< every strip but the last has a whole number of these rows
    int64_t rowBytes = 0;    ///< what one row of a strip holds in a worker's planes
    int overlapRows = 0;     ///< rows that a strip makes again of its neighbours', and holds as well
    int64_t cacheShare = 0;  ///< bytes of the last-level cache that each worker has to itself
};

/// `rows` cut into strips of `height`, of which `workers` take one at a time.
StripPlan CutIntoStrips(int rows, int height, int workers);

/// The highest strips that fit in the cache share, or the lowest that are still worth their overlap, in a
/// count that fills the workers' last round nearly.
StripPlan PlanStrips(const StripDemand& demand);

/// The bytes of the last-level cache that each of `workers` has, as the system describes it, or a default.
int64_t LastLevelCacheShare(int workers);

}  // namespace pav
