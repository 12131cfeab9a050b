/*
 * Checks what the worker count is based on: the processors the thread may use, the quota of its
 * control group and the last cache that holds data. The first test changes the affinity of a real
 * thread. The others write small files into a folder of their own and pass that folder to the
 * code, so their results do not depend on the machine.
 */
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <sched.h>
#include <unistd.h>

#include "core/worker_pool.h"

namespace pav {
namespace {

std::vector<int> AllowedProcessors() {
    cpu_set_t set;
    CPU_ZERO(&set);
    std::vector<int> processors;
    // An empty list stands for failure, which the test catches before it uses the list.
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

    // The temporary thread is joined at the end of this statement, so the captured locals outlive
    // it. A failed ASSERT leaves only the lambda.
    std::jthread([&] {
        // Eight processors give 1 and 4, two give 1 twice; either way fewer are kept than were
        // allowed.
        for (const size_t kept : {size_t{1}, processors.size() / 2}) {
            cpu_set_t set;
            CPU_ZERO(&set);
            for (size_t i = 0; i < kept; ++i) CPU_SET(processors[i], &set);
            ASSERT_EQ(sched_setaffinity(0, sizeof(set), &set), 0);
            const ProcessorFacts fewer = FindProcessorFacts();
            EXPECT_EQ(fewer.allowed, static_cast<int>(kept));
            // The quota does not come from the mask, so narrowing the mask must leave it alone.
            EXPECT_EQ(fewer.quota, all.quota);
            EXPECT_LE(DefaultWorkerCount(fewer), DefaultWorkerCount(all));
            if (kept == 1) {
                EXPECT_EQ(DefaultWorkerCount(fewer), 1);
            }
        }
    });
}

class CpuQuotas : public testing::Test {
protected:
    void TearDown() override { std::filesystem::remove_all(root_); }

    // Writing a file again replaces its contents, which the tests use to change a setting halfway.
    void Write(const std::filesystem::path& file, const std::string& text) const {
        std::filesystem::create_directories((root_ / file).parent_path());
        std::ofstream(root_ / file) << text << "\n";
    }
    double Quota() const { return CpuQuota(root_ / "cgroup", root_ / "fs"); }

    // The process number keeps test programs that run at the same time out of each other's folder.
    const std::filesystem::path root_ =
        std::filesystem::temp_directory_path() / ("pav_quota_" + std::to_string(getpid()));
};

TEST_F(CpuQuotas, AreTheLeastOfTheGroupAndThoseAboveIt) {
    Write("cgroup", "0::/a/b");
    // The group is named but has no limit file yet; 0 means that there is no quota.
    EXPECT_EQ(Quota(), 0);
    Write("fs/a/b/cpu.max", "max 100000");
    // The group itself is unlimited, so its parent decides: 250000 / 100000 = 2.5. The root's 1.5
    // is lower and wins further down.
    Write("fs/a/cpu.max", "250000 100000");
    EXPECT_EQ(Quota(), 2.5);
    Write("fs/cpu.max", "150000 100000");
    EXPECT_EQ(Quota(), 1.5);

    // The older hierarchies: one per controller, which may share a mount with another.
    Write("cgroup", "5:memory:/m\n4:cpuacct,cpu:/c\n1:name=systemd:/s");
    Write("fs/cpuacct,cpu/c/cpu.cfs_quota_us", "400000");
    Write("fs/cpuacct,cpu/c/cpu.cfs_period_us", "100000");
    // A quota of -1 is no limit, so the 400000 / 100000 = 4 of the group below stands. The cpu.max
    // files are still there but no longer count, since the list now names other hierarchies.
    Write("fs/cpuacct,cpu/cpu.cfs_quota_us", "-1");
    Write("fs/cpuacct,cpu/cpu.cfs_period_us", "100000");
    EXPECT_EQ(Quota(), 4);
    // This would be a quota of 1, but the memory line does not name the cpu controller.
    Write("fs/memory/m/cpu.cfs_quota_us", "100000");
    Write("fs/memory/m/cpu.cfs_period_us", "100000");
    EXPECT_EQ(Quota(), 4);
}

// Files laid out as the kernel's, in a folder of their own.
using CacheFolders = CpuQuotas;

TEST_F(CacheFolders, NameTheHighestCacheThatHoldsData) {
    const auto describe = [&](const std::string& index, const std::string& level, const std::string& type,
                              const std::string& size, const std::string& sharedBy) {
        Write(index + "/level", level);
        Write(index + "/type", type);
        Write(index + "/size", size);
        Write(index + "/shared_cpu_list", sharedBy);
    };
    EXPECT_EQ(LastLevelCacheIn(root_).bytes, 0);
    describe("index0", "1", "Data", "48K", "0");
    describe("index1", "1", "Instruction", "32K", "0");
    describe("index2", "2", "Unified", "1024K", "0,8");
    const CacheFacts second = LastLevelCacheIn(root_);
    // 1024K is 1 << 20 bytes, and the list "0,8" names two processors.
    EXPECT_EQ(std::pair(second.bytes, second.sharedBy), std::pair(int64_t{1} << 20, 2));
    describe("index3", "3", "Unified", "32M", "0-7,16-23");
    describe("index4", "4", "Instruction", "64M", "0-31");
    describe("index5", "5", "Unified", "many", "0-31");
    const CacheFacts third = LastLevelCacheIn(root_);
    // Processors 0-7 and 16-23 make 16. Index 4 has a higher level but holds instructions only,
    // and the size of index 5 is not a number, so both are passed over.
    EXPECT_EQ(std::pair(third.bytes, third.sharedBy), std::pair(int64_t{32} << 20, 16));
}

}  // namespace
}  // namespace pav
