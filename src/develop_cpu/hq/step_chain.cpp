#include "develop_cpu/hq/step_chain.h"

#include <algorithm>
#include <atomic>

namespace pav {
namespace {

// A worker's planes, a sample of each: the mosaic, three colours, luma and chroma, the edge signal and the
// luma that the edge detection scales. Not every chain uses all of them, but those it uses it fills.
constexpr int64_t kContextSampleBytes = sizeof(uint16_t) * (1 + 3 + 3 + 1) + sizeof(float);

}  // namespace

// The steps from the last whole-frame step on run in strips, once that step has its input.
void StepChain::RunSteps(Steps steps, const Area& area, StripSink sink, std::vector<StripPlan>& plans) const {
    Area wanted = area;
    for (size_t i = steps.size(); i-- > 0; wanted = steps[i]->Needs(wanted)) {
        auto* whole = dynamic_cast<PavHQWholeFrameProc*>(steps[i].get());
        if (whole == nullptr) continue;
        RunSteps(
            steps.first(i), whole->Begin(wanted),
            [whole](PavHQProcContext& context, const Area& strip) { whole->Collect(context, strip); }, plans);
        whole->Process(pool_);
        plans.push_back(RunStrips(steps.subspan(i), area, sink));
        return;
    }
    plans.push_back(RunStrips(steps, area, sink));
}

StripPlan StepChain::RunStrips(Steps steps, const Area& area, StripSink sink) const {
    const StripPlan plan = Plan(steps, area);
    std::atomic<int> next = 0;
    pool_.Run([&](int worker) {
        for (int strip = 0; (strip = next++) < plan.strips;) {
            const int top = area.top + strip * plan.rows;
            const Area rows{area.left, top, area.right, std::min(top + plan.rows, area.bottom)};
            RunStrip(steps, contexts_[worker], rows);
            sink(contexts_[worker], rows);
        }
    });
    return plan;
}

// A worker's planes hold what the first step finishes for a strip, the widest and highest area of them all.
StripPlan StepChain::Plan(Steps steps, const Area& area) const {
    if (rows_.fixed > 0) return CutIntoStrips(area.Height(), rows_.fixed, pool_.WorkerCount());
    const Area strip{area.left, area.top, area.right, area.top + rows_.granularity};
    const Area reached = Reach(steps, strip);
    return PlanStrips({.workers = pool_.WorkerCount(),
                       .rows = area.Height(),
                       .granularity = rows_.granularity,
                       .rowBytes = reached.Width() * kContextSampleBytes,
                       .overlapRows = reached.Height() - strip.Height(),
                       .cacheShare = LastLevelCacheShare(pool_.WorkerCount())});
}

Area StepChain::Reach(Steps steps, const Area& strip) {
    Area reached = strip;
    for (size_t i = steps.size(); i-- > 1;) reached = steps[i]->Needs(reached);
    return reached;
}

void StepChain::RunStrip(Steps steps, PavHQProcContext& context, const Area& strip) {
    if (steps.empty()) return;
    RunStrip(steps.first(steps.size() - 1), context, steps.back()->Needs(strip));
    steps.back()->Run(context, strip);
}

}  // namespace pav
