// Times the library through its public interface.
//
//     pav_bench [--quick] [--benchmark_filter=<regex>] [other options of Google Benchmark]
//
// Only the strips of the high-quality chain are learnt from the same code linked in, which develops one frame
// aside. Times and ratios are medians. What is compared is run in turns, so that both sides meet the same
// load. The program fails when a call fails, never because of a figure; --quick runs each case once.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <list>
#include <optional>
#include <string_view>

#include <benchmark/benchmark.h>

#include "core/worker_pool.h"
#include "instruction_count.h"
#include "memory_use.h"
#include "workload.h"
#include "yardstick.h"

namespace pav::bench {
namespace {

using benchmark::State;

constexpr int kRounds = 21;
constexpr uint32_t kHq = kPavDebayer_HighQuality;

struct Case {
    const char* name;
    double atMost;
    Recipe recipe;
};

constexpr Case kAgainstYardstick[] = {
    {"standard/curve", 1.2, {}},
    {"standard/rgba8", 1.2, {.layout = {8, 4, 0, kPavSequence_RGB}}},
    {"standard/rgb10", 1.2, {.layout = {10, 3, 0, kPavSequence_RGB10Dpx}}},
    {"standard/lut", 2.0, {.colorSpace = kPavColorSpace_BT709}},
    {"standard/bayer_half", 0.6, {.downscale = kPavDownscaleBayer2}},
    {"standard/resized", 2.0, {.downscale = kPavDownscale1920x1080}},
    {"hq/detail0", 4.5, {.chain = kHq}},
    {"hq/detail5_lut", 7, {.chain = kHq, .detailLevel = 5, .colorSpace = kPavColorSpace_BT709}},
    {"hq/lens", 14, {.chain = kHq, .lensCorrections = true}},
};

constexpr Case kScaling[] = {{"8k_over_4k/standard", 4.6, {}}, {"8k_over_4k/hq", 4.6, {.chain = kHq}}};

constexpr Case kMemory[] = {
    {"memory/standard", 150, {}},
    {"memory/standard_resized", 150, {.downscale = kPavDownscale1920x1080}},
    {"memory/hq", 400, {.chain = kHq, .detailLevel = 5, .lensCorrections = true}},
};

class Stopwatch {
public:
    template <class Work>
    void Time(const Work& work) {
        const auto start = std::chrono::steady_clock::now();
        work();
        seconds_.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }

    double Median() {
        std::sort(seconds_.begin(), seconds_.end());
        return seconds_[seconds_.size() / 2];
    }

    // Google Benchmark divides by the number of rounds.
    void Report(State& state) { state.SetIterationTime(Median() * static_cast<double>(seconds_.size())); }

private:
    std::vector<double> seconds_;
};

// Both are run once beforehand, so that their buffers exist.
template <class Work, class Reference>
void Compare(State& state, const Work& work, const Reference& reference, double atMost) {
    work();
    reference();
    Stopwatch ours;
    Stopwatch theirs;
    for ([[maybe_unused]] const auto round : state) {
        theirs.Time(reference);
        ours.Time(work);
    }
    ours.Report(state);
    state.counters = {{"fps", 1 / ours.Median()},
                      {"ratio", ours.Median() / theirs.Median()},
                      {"ratio_at_most", atMost},
                      {"reference_ms", 1000 * theirs.Median()}};
}

// Apart from the timed rounds, once every thread of both sides has started and the other side's are idle.
template <class Work>
void CountInstructions(State& state, const char* counter, const Work& work, double pixels) {
    constexpr int kFrames = 3;
    const InstructionCount count;
    const std::optional<uint64_t> before = count.Read();
    for (int frame = 0; frame < kFrames; ++frame) work();
    const std::optional<uint64_t> after = count.Read();
    if (before && after) state.counters[counter] = static_cast<double>(*after - *before) / (kFrames * pixels);
}

// The rows of the strips of the first sweep, which takes the most steps, and the rounds of all sweeps.
void ReportStrips(State& state, const Workload& workload) {
    const std::vector<StripPlan> plans = workload.HqStripPlans();
    if (plans.empty()) return;
    int rounds = 0;
    for (const StripPlan& plan : plans) rounds += plan.rounds;
    state.counters["strip_rows"] = plans.front().rows;
    state.counters["rounds"] = rounds;
}

void AgainstYardstick(State& state, const Case& c) {
    const Shot& shot = NoisyChart(false);
    Yardstick yardstick(shot.mosaic, shot.frame.MosaicWidth(), shot.frame.StoredHeight());
    const test::HostProcess process;
    Workload workload(c.recipe);
    const auto ours = [&] { workload.GetImage(process); };
    const auto theirs = [&] { yardstick.Develop(); };
    Compare(state, ours, theirs, c.atMost);
    CountInstructions(state, "instructions_per_pixel", ours, shot.frame.imageWidth * shot.frame.imageHeight);
    CountInstructions(state, "reference_instructions_per_pixel", theirs, yardstick.Pixels());
    if (c.recipe.chain == kHq) ReportStrips(state, workload);
}

void SayWhatIsCompared() {
    std::printf("A CPU context has %d workers; OpenCV takes %d threads.\n", DefaultWorkerCount(),
                Yardstick::Threads());
    const InstructionCount count;
    if (!count.Unavailable().empty()) {
        std::printf(
            "Instructions per pixel are not counted: the kernel offers no instruction counter here (%s).\n",
            count.Unavailable().c_str());
    }
    std::fflush(stdout);
}

void Scaling(State& state, const Case& c) {
    Recipe eightK = c.recipe;
    eightK.eightK = true;
    const test::HostProcess largeProcess;
    const test::HostProcess smallProcess;
    Workload large(eightK);
    Workload small(c.recipe);
    Compare(
        state, [&] { large.GetImage(largeProcess); }, [&] { small.GetImage(smallProcess); }, c.atMost);
}

// Several frames to a round, since the queue may still be at work when a step has returned.
void QueueAgainstPlainCall(State& state) {
    constexpr int kFrames = 8;
    const test::HostProcess queue;
    const test::HostProcess plain;
    Workload workload({.compressed = true});
    const auto throughQueue = [&] {
        for (int frames = 0; frames < kFrames;) frames += workload.StepQueue(queue) ? 1 : 0;
    };
    const auto throughPlainCall = [&] {
        for (int frames = 0; frames < kFrames; ++frames) workload.GetImage(plain);
    };
    Compare(state, throughQueue, throughPlainCall, 1);
    state.counters["fps"].value *= kFrames;
}

// `tables` is what initialisation made resident.
void Memory(State& state, const Case& c, double tables) {
    Workload workload(c.recipe);
    const double before = ResidentMegabytes();
    const test::HostProcess process;
    workload.GetImage(process);
    TakeLargestAllocation();
    Stopwatch frames;
    for ([[maybe_unused]] const auto round : state) frames.Time([&] { workload.GetImage(process); });
    frames.Report(state);
    state.counters = {{"largest_allocation", static_cast<double>(TakeLargestAllocation())},
                      {"resident_MB", tables + ResidentMegabytes() - before},
                      {"resident_MB_at_most", c.atMost}};
}

void NewReference(State& state) {
    std::list<test::HostProcess> processes;
    Stopwatch creation;
    const double before = ResidentMegabytes();
    for ([[maybe_unused]] const auto round : state) creation.Time([&] { processes.emplace_back(); });
    creation.Report(state);
    state.counters = {{"ms_at_most", 20},
                      {"resident_MB", (ResidentMegabytes() - before) / static_cast<double>(processes.size())},
                      {"resident_MB_at_most", 16}};
}

PavError InitializeForCpu() {
    return PavInitializeSDKWithDevice(kPavDevice_CPU, nullptr);
}

void Initialize(State& state, PavError (*initialize)()) {
    Stopwatch initialization;
    for ([[maybe_unused]] const auto round : state) {
        Check(PavTerminateSDK());
        initialization.Time([&] { Check(initialize()); });
    }
    initialization.Report(state);
    state.counters = {{"ms_at_most", 100}};
}

template <class... Args>
void Add(const char* name, int rounds, const Args&... args) {
    benchmark::RegisterBenchmark(name, args...)
        ->Iterations(rounds)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
}

void Run(bool quick) {
    SayWhatIsCompared();
    // Until the last case no GPU driver is loaded, whose memory and time are not the library's.
    const double before = ResidentMegabytes();
    Check(InitializeForCpu());
    const double tables = ResidentMegabytes() - before;

    // Memory comes first, while the heap holds nothing that a reference could reuse unseen.
    const int rounds = quick ? 1 : kRounds;
    Add("new_reference", rounds, NewReference);
    for (const Case& c : kMemory) Add(c.name, quick ? 1 : 9, Memory, c, tables);
    for (const Case& c : kAgainstYardstick) Add(c.name, rounds, AgainstYardstick, c);
    for (const Case& c : kScaling) Add(c.name, rounds, Scaling, c);
    Add("queue_over_plain_call", quick ? 1 : 5, QueueAgainstPlainCall);
    Add("initialize/cpu", rounds, Initialize, &InitializeForCpu);
    Add("initialize/all_devices", rounds, Initialize, &PavInitializeSDK);
    benchmark::RunSpecifiedBenchmarks();
    Check(PavTerminateSDK());
}

}  // namespace
}  // namespace pav::bench

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    const bool quick = argc == 2 && std::string_view(argv[1]) == "--quick";
    if (!quick && benchmark::ReportUnrecognizedArguments(argc, argv)) return EXIT_FAILURE;
    try {
        pav::bench::Run(quick);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "pav_bench: %s\n", error.what());
        return EXIT_FAILURE;
    }
    return EXIT_SUCCESS;
}
