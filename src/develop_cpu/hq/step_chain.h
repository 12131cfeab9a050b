#pragma once

#include <memory>
#include <span>
#include <utility>
#include <vector>

#include "core/function_ref.h"
#include "core/worker_pool.h"
#include "develop_cpu/hq/base_proc.h"

namespace pav {

/// Takes a strip that has been through the steps. Called from several threads at a time.
using StripSink = FunctionRef<void(PavHQProcContext& context, const Area& strip)>;

/// A list of steps, through which the workers take one strip of rows after another while it is in the cache.
class StepChain {
public:
    /// `contexts` holds one for each worker of `pool`.
    StepChain(WorkerPool& pool, std::span<PavHQProcContext> contexts) : pool_(pool), contexts_(contexts) {}

    template <class Step, class... Args>
    Step& Add(Args&&... args) {
        auto step = std::make_unique<Step>(std::forward<Args>(args)...);
        Step& added = *step;
        steps_.push_back(std::move(step));
        return added;
    }

    /// Finishes `area` and hands it to `sink` strip by strip, in any order.
    void Run(const Area& area, StripSink sink) const { RunSteps(steps_, area, sink); }

private:
    using Steps = std::span<const std::unique_ptr<PavHQBaseProc>>;

    void RunSteps(Steps steps, const Area& area, StripSink sink) const;
    void RunStrips(Steps steps, const Area& area, StripSink sink) const;
    static void RunStrip(Steps steps, PavHQProcContext& context, const Area& strip);

    WorkerPool& pool_;
    std::span<PavHQProcContext> contexts_;
    std::vector<std::unique_ptr<PavHQBaseProc>> steps_;
};

}  // namespace pav
