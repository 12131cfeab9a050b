#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <sched.h>

#include "core/worker_pool.h"

namespace pav {
namespace {

std::vector<int> AllowedProcessors() {
    cpu_set_t set;
    CPU_ZERO(&set);
    std::vector<int> processors;
    if (sched_getaffinity(0, sizeof(set), &set) != 0) return processors;
    for (int processor = 0; processor < CPU_SETSIZE; ++processor) {
        if (CPU_ISSET(processor, &set)) processors.push_back(processor);
    }
    return processors;
}

// On a thread of its own, whose mask the rest of the program does not share.
TEST(ProcessorFacts, FollowTheAffinityMask) {
    const std::vector<int> processors = AllowedProcessors();
    ASSERT_FALSE(processors.empty());
    const ProcessorFacts all = FindProcessorFacts();
    EXPECT_EQ(all.allowed, static_cast<int>(processors.size()));
    if (processors.size() < 2) GTEST_SKIP() << "one processor";

    std::jthread([&] {
        for (const size_t kept : {size_t{1}, processors.size() / 2}) {
            cpu_set_t set;
            CPU_ZERO(&set);
            for (size_t i = 0; i < kept; ++i) CPU_SET(processors[i], &set);
            ASSERT_EQ(sched_setaffinity(0, sizeof(set), &set), 0);
            const ProcessorFacts fewer = FindProcessorFacts();
            EXPECT_EQ(fewer.allowed, static_cast<int>(kept));
            EXPECT_EQ(fewer.quota, all.quota);
            EXPECT_LE(DefaultWorkerCount(fewer), DefaultWorkerCount(all));
            if (kept == 1) {
                EXPECT_EQ(DefaultWorkerCount(fewer), 1);
            }
        }
    });
}

}  // namespace
}  // namespace pav
