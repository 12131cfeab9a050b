/*
 * Sums hardware instruction counters, one for each thread found in /proc/self/task. The
 * constructor opens them as file descriptors, Read adds up their values and the destructor closes
 * them. A failure other than a vanished thread fills unavailable_, and from then on Read returns
 * nothing rather than a partial sum.
 */
#include "instruction_count.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

#include <linux/perf_event.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace pav::bench {
namespace {

int OpenCounter(pid_t thread) {
    perf_event_attr attributes{};
    attributes.size = sizeof(attributes);
    attributes.type = PERF_TYPE_HARDWARE;
    attributes.config = PERF_COUNT_HW_INSTRUCTIONS;
    attributes.inherit = 1;
    attributes.exclude_kernel = 1;
    attributes.exclude_hv = 1;
    // The first -1 follows the thread onto whichever CPU it runs; the second puts the counter in
    // no group, so each is read by itself.
    return static_cast<int>(syscall(SYS_perf_event_open, &attributes, thread, -1, -1, 0));
}

}  // namespace

InstructionCount::InstructionCount() {
    std::error_code error;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task", error)) {
        const int counter = OpenCounter(std::stoi(task.path().filename().string()));
        // A thread may have ended since the folder was read.
        if (counter < 0 && errno == ESRCH) continue;
        if (counter < 0) {
            unavailable_ = std::string("perf_event_open: ") + std::strerror(errno);
            // Counters opened before the failure stay in counters_, where the destructor finds
            // them.
            break;
        }
        counters_.push_back(counter);
    }
    if (counters_.empty() && unavailable_.empty()) unavailable_ = "no thread to count";
}

InstructionCount::~InstructionCount() {
    for (const int counter : counters_) close(counter);
}

std::optional<uint64_t> InstructionCount::Read() const {
    if (!unavailable_.empty()) return std::nullopt;
    uint64_t total = 0;
    for (const int counter : counters_) {
        uint64_t count = 0;
        if (read(counter, &count, sizeof(count)) != sizeof(count)) return std::nullopt;
        total += count;
    }
    return total;
}

}  // namespace pav::bench
