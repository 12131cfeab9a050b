/*
 * Covers how work is cut into bands of rows, how many workers and threads are used, and how the
 * pool, the single worker thread and the growing buffer behave. Band tests record the rows that
 * each band receives and compare them with the expected split. Pool tests check that workers
 * overlap within one run, that separate runs do not, and that a throw reaches the caller without
 * spoiling the pool.
 */
#include <atomic>
#include <stdexcept>
#include <vector>

#include <gtest/gtest.h>

#include "core/bands.h"
#include "platform/lazy_buffer.h"
#include "support/latch.h"

namespace pav {
namespace {

using Rows = std::vector<std::pair<int, int>>;

Rows DispatchedRows(WorkerPool& pool, const BandRequest& request, KernelSize kernel = {},
                    bool parallel = true) {
    Rows rows(parallel ? pool.WorkerCount() : 1);
    DispatchBands(
        pool,
        [&](const BandJob& band) {
            // Each band writes only its own element, so no lock is needed. at() throws if an index
            // exceeds the expected number of bands.
            rows.at(band.bandIndex) = {band.firstRow, band.endRow};
        },
        request, kernel, parallel);
    return rows;
}

TEST(Bands, AreEvenTileTheRequestAndAreNeverNegative) {
    WorkerPool pool(4);
    // A quarter of 100 rows is 25, which is cut to the even 24, and the last band takes the
    // remaining 28.
    EXPECT_EQ(DispatchedRows(pool, {0, 0, 100, 100}), (Rows{{0, 24}, {24, 48}, {48, 72}, {72, 100}}));
    // A kernel of five rows needs two on either side, so rows 10 to 110 shrink to 12 to 108.
    EXPECT_EQ(DispatchedRows(pool, {0, 10, 100, 100}, {5, 5}),
              (Rows{{12, 36}, {36, 60}, {60, 84}, {84, 108}}));
    EXPECT_EQ(DispatchedRows(pool, {0, 0, 100, 100}, {}, false), (Rows{{0, 100}}));
    EXPECT_EQ(DispatchedRows(pool, {0, 0, 100, 3}), (Rows{{0, 0}, {0, 0}, {0, 0}, {0, 3}}));
    EXPECT_EQ(DispatchedRows(pool, {0, 0, 100, 3}, {1, 7}), Rows(4, {4, 4}));

    const BandJob band = CutBand({0, 0, 100, 100}, {5, 5}, 0, 1);
    // The last column is inclusive, unlike the end row. An empty band therefore has its last
    // column one before its first.
    EXPECT_EQ(std::pair(band.firstCol, band.lastCol), std::pair(2, 97));
    const BandJob narrow = CutBand({0, 0, 3, 100}, {7, 1}, 0, 1);
    EXPECT_EQ(narrow.lastCol + 1, narrow.firstCol);
}

// Before, the splitters counted on two hardware threads per core: 1, 4, 5, 6, 6, 6 and 12 bands for 1, 8, 11,
// 12, 23, 24 and 48 processors. With those counts they make the same bands.
TEST(Bands, OneShotThreadsFollowTheWorkerCount) {
    for (const auto& [workers, bands] :
         Rows{{0, 1}, {1, 1}, {4, 4}, {5, 5}, {6, 6}, {11, 6}, {12, 6}, {15, 7}, {24, 12}}) {
        EXPECT_EQ(OneShotBandCount(workers), bands) << workers;
    }
    std::atomic<int> rows = 0;
    RunBandsOnThreads([&](const BandJob& band) { rows += band.endRow - band.firstRow; }, {0, 0, 1, 101});
    EXPECT_EQ(rows, 101);
}

TEST(WorkerPool, TakesOneWorkerPerCoreThatItMayUse) {
    const struct {
        ProcessorFacts facts;
        int workers;
    } cases[] = {
        {{.allowed = 15, .threadsPerCore = 1}, 15},
        {{.allowed = 16, .threadsPerCore = 2}, 8},
        {{.allowed = 4, .threadsPerCore = 1}, 4},
        {{.allowed = 3, .threadsPerCore = 2}, 2},  // at least two cores
        {{.allowed = 1, .threadsPerCore = 2}, 1},
        {{.allowed = 64, .threadsPerCore = 1}, 24},
        {{.allowed = 96, .threadsPerCore = 2}, 24},
        {{.allowed = 48, .threadsPerCore = 2}, 24},
        {{.allowed = 15, .threadsPerCore = 1, .quota = 4}, 4},
        {{.allowed = 15, .threadsPerCore = 1, .quota = 2.5}, 3},
        {{.allowed = 15, .threadsPerCore = 1, .quota = 0.2}, 1},
        {{.allowed = 16, .threadsPerCore = 2, .quota = 12}, 8},
        {{.allowed = 16, .threadsPerCore = 2, .quota = 6}, 6},  // a quota is not bound to cores
        {{.allowed = 0, .threadsPerCore = 0}, 1},
    };
    for (const auto& each : cases) {
        const ProcessorFacts& facts = each.facts;
        EXPECT_EQ(DefaultWorkerCount(facts), each.workers)
            << facts.allowed << " " << facts.threadsPerCore << " " << facts.quota;
    }
    EXPECT_EQ(WorkerPool().WorkerCount(), DefaultWorkerCount(FindProcessorFacts()));
}

TEST(WorkerPool, RunsItsWorkersAtTheSameTimeAndSurvivesAThrow) {
    WorkerPool pool(3);
    EXPECT_THROW(pool.Run([](int worker) {
        if (worker == 2) throw std::bad_alloc();
    }),
                 std::bad_alloc);
    test::Latch together(3);
    // Every worker waits here for the other two, so all three must still be running after the
    // throw.
    pool.Run([&](int /*worker*/) { together.ArriveAndWait(); });
}

TEST(WorkerPool, ServesSeveralDispatchersInTurn) {
    WorkerPool pool(2);
    std::vector<int> counts(5);
    const auto dispatch = [&] {
        // The counters are plain integers, so this is right only if runs from the two threads
        // never overlap and each index is handed out once per run.
        for (int i = 0; i < 200; ++i) pool.ForEach(counts.size(), [&](size_t index) { ++counts[index]; });
    };
    {
        const std::jthread other(dispatch);
        dispatch();
    }
    EXPECT_EQ(counts, std::vector<int>(5, 400));
}

TEST(WorkerThread, TurnsAThrowIntoItsResult) {
    WorkerThread thread;
    thread.StartWorkerThread([]() -> PavError { throw std::bad_alloc(); });
    EXPECT_EQ(thread.Join(), kPavError_OutOfMemory);
    // The error is handed over once, and a second join reports none.
    EXPECT_EQ(thread.Join(), kPavError_None);
}

TEST(LazyBuffer, GrowsInPlaceUpToItsCapacity) {
    LazyBuffer buffer(1 << 20);
    buffer.Use(10)[9] = 7;
    const std::span<uint16_t> all = buffer.Use<uint16_t>(1 << 19);
    // Byte 9 is the high byte of element 4, so the earlier write must survive the growth.
    EXPECT_EQ(all[4], 7 << 8);
    EXPECT_EQ(all.back(), 0);
    EXPECT_THROW(buffer.Use<uint16_t>((1 << 19) + 1), std::bad_alloc);
    // Doubling this count overflows to zero bytes, so the limit must hold before the
    // multiplication.
    EXPECT_THROW(buffer.Use<uint16_t>(size_t{1} << 63), std::bad_alloc);
}

}  // namespace
}  // namespace pav
