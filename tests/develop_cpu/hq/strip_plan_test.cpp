#include "develop_cpu/hq/strip_plan.h"

#include <array>

#include <gtest/gtest.h>

namespace pav {
namespace {

// A row of a 4096-sample picture with its margins in every plane of a worker: about 82 kB.
constexpr int64_t kRowBytes = 4130 * 20;

constexpr int64_t RowsOfCache(int rows) {
    return rows * kRowBytes;
}

TEST(PlanStrips, FillsTheLastRoundWithTheHighestStripsThatFitTheCache) {
    const struct {
        int workers;
        int rows;
        int granularity;
        int overlap;
        int64_t cacheShare;
        std::array<int, 3> rowsStripsRounds;
    } cases[] = {
        {15, 2160, 2, 10, RowsOfCache(1000), {144, 15, 1}},  // one strip each is the fewest
        {15, 2160, 2, 10, RowsOfCache(70), {48, 45, 3}},
        {15, 2160, 2, 10, RowsOfCache(50), {36, 60, 4}},
        {8, 2160, 2, 10, RowsOfCache(50), {40, 54, 7}},
        {15, 2160, 4, 10, RowsOfCache(44), {32, 68, 5}},  // in pairs, 30 rows would be too few
        {15, 2161, 2, 10, RowsOfCache(50), {38, 57, 4}},  // the last strip has three rows
        {1, 2160, 2, 10, RowsOfCache(410), {360, 6, 6}},
        // Where nothing fits, the strips stay at 32 rows or twice the overlap, or higher.
        {15, 2160, 2, 10, RowsOfCache(5), {36, 60, 4}},
        {15, 2192, 2, 24, RowsOfCache(27), {50, 44, 3}},
        {3, 40, 2, 10, RowsOfCache(1000), {32, 2, 1}},
        {4, 7, 2, 0, RowsOfCache(1000), {32, 1, 1}},
    };
    for (const auto& c : cases) {
        const StripPlan plan = PlanStrips({.workers = c.workers,
                                           .rows = c.rows,
                                           .granularity = c.granularity,
                                           .rowBytes = kRowBytes,
                                           .overlapRows = c.overlap,
                                           .cacheShare = c.cacheShare});
        EXPECT_EQ((std::array{plan.rows, plan.strips, plan.rounds}), c.rowsStripsRounds)
            << c.workers << " workers, " << c.rows << " rows, " << c.overlap << " overlapping, "
            << c.cacheShare / kRowBytes << " rows of cache";
    }
}

}  // namespace
}  // namespace pav
