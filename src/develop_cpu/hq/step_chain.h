#pragma once

#include <memory>
#include <span>
#include <utility>
#include <vector>

#include "core/function_ref.h"
#include "core/worker_pool.h"
#include "develop_cpu/hq/base_proc.h"
#include "develop_cpu/hq/strip_plan.h"

namespace pav {

/// Takes a strip that has been through the steps. Called from several threads at a time.
using StripSink = FunctionRef<void(PavHQProcContext& context, const Area& strip)>;

/// The heights of a chain's strips.
struct StripRows {
    int granularity = 2;  ///< every strip but the last is a whole number of these rows: Bayer pairs at least
    int fixed = 0;        ///< when not 0, the height in place of the one the workers and the cache call for
};

/// A list of steps, through which the workers take one strip of rows after another while it is in the cache.
class StepChain {
public:
    /// `contexts` holds one for each worker of `pool`.
    StepChain(WorkerPool& pool, std::span<PavHQProcContext> contexts, StripRows rows)
        : pool_(pool), contexts_(contexts), rows_(rows) {}

    template <class Step, class... Args>
    Step& Add(Args&&... args) {
        auto step = std::make_unique<Step>(std::forward<Args>(args)...);
        Step& added = *step;
        steps_.push_back(std::move(step));
        return added;
    }

    /// Finishes `area` and hands it to `sink` strip by strip, in any order. Returns the plans of the sweeps
    /// through the strips, in the order they ran: the sweeps up to a step that needs the whole frame first.
    std::vector<StripPlan> Run(const Area& area, StripSink sink) const {
        std::vector<StripPlan> plans;
        RunSteps(steps_, area, sink, plans);
        return plans;
    }

private:
    using Steps = std::span<const std::unique_ptr<PavHQBaseProc>>;

    void RunSteps(Steps steps, const Area& area, StripSink sink, std::vector<StripPlan>& plans) const;
    StripPlan RunStrips(Steps steps, const Area& area, StripSink sink) const;
    StripPlan Plan(Steps steps, const Area& area) const;
    static Area Reach(Steps steps, const Area& strip);
    static void RunStrip(Steps steps, PavHQProcContext& context, const Area& strip);

    WorkerPool& pool_;
    std::span<PavHQProcContext> contexts_;
    StripRows rows_;
    std::vector<std::unique_ptr<PavHQBaseProc>> steps_;
};

}  // namespace pav
