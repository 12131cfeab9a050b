#pragma once

#include <memory>

#include "core/frame_record.h"
#include "core/worker_pool.h"
#include "develop_cpu/common/raw_mosaic.h"
#include "develop_cpu/common/row_sink.h"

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

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace pav
