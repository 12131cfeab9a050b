#pragma once

#include <cstdint>

#include "core/frame_record.h"
#include "develop_cpu/hq/base_proc.h"
#include "develop_cpu/hq/lapnr/pyramid.h"

namespace pav {

/// The pyramid noise reduction: filters the mosaic, and fills the chroma planes with blue and red less green.
class PavHQ_LapNR : public PavHQWholeFrameProc {
public:
    struct Planes {
        WorkPlane mosaic;
        lapnr::Pyramid pyramid;
    };

    /// The pyramid stands on `band`, however little or much the later steps read. `planes` must outlive the
    /// step.
    PavHQ_LapNR(const PavFrameRecord& frame, const Area& band, Planes& planes);

    Area Begin(const Area& wanted) override;
    void Collect(const PavHQProcContext& context, const Area& strip) override;
    void Process(WorkerPool& pool) override;
    void Run(PavHQProcContext& context, const Area& area) const override;

private:
    void DeliverDifference(int color, WorkPlane& chroma, const Area& area) const;

    uint32_t nrMode_;
    Area band_;
    Planes& planes_;
};

}  // namespace pav
