#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace pav::bench {

/// Counts the instructions that the threads of this process retire, with the kernel's performance counters.
class InstructionCount {
public:
    /// Opens a counter on every thread that exists now. A thread that one of those starts later is counted
    /// once it has ended.
    InstructionCount();
    ~InstructionCount();
    InstructionCount(const InstructionCount&) = delete;
    InstructionCount& operator=(const InstructionCount&) = delete;

    /// Instructions retired since the counters were opened, unless the machine does not count them.
    std::optional<uint64_t> Read() const;

    /// Why the machine does not count them; empty where it does.
    const std::string& Unavailable() const { return unavailable_; }

private:
    std::vector<int> counters_;
    std::string unavailable_;
};

}  // namespace pav::bench
