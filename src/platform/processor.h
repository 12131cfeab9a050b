#pragma once

#include <cstdint>
#include <filesystem>

namespace pav {

/// Logical processors of the machine, at least 1.
int ProcessorCount();

/// What the system says of the processors that this process may run on.
struct ProcessorFacts {
    int allowed = 1;         ///< logical processors in its affinity mask
    int threadsPerCore = 1;  ///< hardware threads of a physical core among them
    double quota = 0;        ///< processors' worth of time that a CPU quota grants it; 0 when none does
};

/// Asks the system afresh on each call. What it cannot learn keeps the default.
ProcessorFacts FindProcessorFacts();

/// Linux: the least CPU quota of the control groups in `groupList` (as /proc/self/cgroup lists them) and of
/// those above them, in the hierarchies mounted under `hierarchies`; 0 when none sets one.
double CpuQuota(const std::filesystem::path& groupList, const std::filesystem::path& hierarchies);

/// The last-level cache of the first processor.
struct CacheFacts {
    int64_t bytes = 0;  ///< 0 when the system does not say
    int sharedBy = 1;   ///< logical processors that share one such cache
};

/// Asks the system afresh on each call.
CacheFacts FindLastLevelCache();

/// Linux: the cache of the highest level among the data and unified caches described under `folder`, laid
/// out as /sys/devices/system/cpu/cpu0/cache is.
CacheFacts LastLevelCacheIn(const std::filesystem::path& folder);

/// The instruction sets that row functions are built for; each includes those before it.
enum class CpuLevel { kBaseline, kAvx2, kAvx512 };

/// The highest level that the processor and the operating system support.
CpuLevel DetectedCpuLevel();

/// The level that row functions run at: the detected one, unless it was limited.
CpuLevel ActiveCpuLevel();

/// Lets one machine compare every lower level with its own.
void LimitCpuLevel(CpuLevel highest);

}  // namespace pav
