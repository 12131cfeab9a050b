#pragma once

namespace pav {

/// Logical processors of the machine, at least 1.
int ProcessorCount();

/// The instruction sets that row functions are built for; each includes those before it.
enum class CpuLevel { kBaseline, kAvx2, kAvx512 };

/// The highest level that the processor and the operating system support.
CpuLevel DetectedCpuLevel();

/// The level that row functions run at: the detected one, unless it was limited.
CpuLevel ActiveCpuLevel();

/// Lets one machine compare every lower level with its own.
void LimitCpuLevel(CpuLevel highest);

}  // namespace pav
