#pragma once

#include <memory>
#include <vector>

#include "core/frame_record.h"
#include "core/worker_pool.h"
#include "develop_cpu/common/raw_mosaic.h"
#include "develop_cpu/common/row_sink.h"
#include "develop_cpu/hq/strip_plan.h"

namespace pav {

/// The high-quality chain, with the planes that it reuses from frame to frame.
class PavHQ_RawDeveloper {
public:
    explicit PavHQ_RawDeveloper(WorkerPool& pool);
    ~PavHQ_RawDeveloper();

    /// Finds the picture in `mosaic`, which is as it was recorded, and runs the chain over it.
    /// kPavError_InvalidParameter when its strips leave no readout area.
    PavError PrepareHQChainInput(const PavFrameRecord& frame, const RawMosaic& mosaic,
                                 const RgbRowSink& sink);

    /// Strips of `rows` rows from the next frame on, in place of those that the workers and the cache call
    /// for; 0 goes back to those.
    void FixStripRows(int rows);

    /// How the last frame's sweeps cut their rows, in the order they ran.
    const std::vector<StripPlan>& StripPlans() const;

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace pav
