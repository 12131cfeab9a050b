#include "platform/processor.h"

#include <algorithm>
#include <atomic>
#include <thread>

namespace pav {
namespace {

std::atomic<CpuLevel>& ActiveLevel() {
    static std::atomic<CpuLevel> level = DetectedCpuLevel();
    return level;
}

}  // namespace

int ProcessorCount() {
    static const int count = std::max(static_cast<int>(std::thread::hardware_concurrency()), 1);
    return count;
}

CpuLevel DetectedCpuLevel() {
    if (!__builtin_cpu_supports("avx2")) return CpuLevel::kBaseline;
    const bool avx512 = __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
                        __builtin_cpu_supports("avx512dq") && __builtin_cpu_supports("avx512vl");
    return avx512 ? CpuLevel::kAvx512 : CpuLevel::kAvx2;
}

CpuLevel ActiveCpuLevel() {
    return ActiveLevel().load(std::memory_order_relaxed);
}

void LimitCpuLevel(CpuLevel highest) {
    ActiveLevel() = std::min(highest, DetectedCpuLevel());
}

}  // namespace pav
