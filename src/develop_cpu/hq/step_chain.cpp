#include "develop_cpu/hq/step_chain.h"

#include <algorithm>
#include <atomic>

namespace pav {
namespace {

// Higher strips repeat less of their neighbours' rows; lower ones stay in a nearer cache.
constexpr int kStripRows = 64;

}  // namespace

// The steps from the last whole-frame step on run in strips, once that step has its input.
void StepChain::RunSteps(Steps steps, const Area& area, StripSink sink) const {
    Area wanted = area;
    for (size_t i = steps.size(); i-- > 0; wanted = steps[i]->Needs(wanted)) {
        auto* whole = dynamic_cast<PavHQWholeFrameProc*>(steps[i].get());
        if (whole == nullptr) continue;
        RunSteps(steps.first(i), whole->Begin(wanted),
                 [whole](PavHQProcContext& context, const Area& strip) { whole->Collect(context, strip); });
        whole->Process(pool_);
        RunStrips(steps.subspan(i), area, sink);
        return;
    }
    RunStrips(steps, area, sink);
}

void StepChain::RunStrips(Steps steps, const Area& area, StripSink sink) const {
    std::atomic<int> nextRow = area.top;
    pool_.Run([&](int worker) {
        for (int top = 0; (top = nextRow.fetch_add(kStripRows)) < area.bottom;) {
            const Area strip{area.left, top, area.right, std::min(top + kStripRows, area.bottom)};
            RunStrip(steps, contexts_[worker], strip);
            sink(contexts_[worker], strip);
        }
    });
}

void StepChain::RunStrip(Steps steps, PavHQProcContext& context, const Area& strip) {
    if (steps.empty()) return;
    RunStrip(steps.first(steps.size() - 1), context, steps.back()->Needs(strip));
    steps.back()->Run(context, strip);
}

}  // namespace pav
