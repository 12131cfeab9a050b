#pragma once

#include "core/develop_block.h"
#include "develop_cpu/hq/base_proc.h"

namespace pav {

/// Debayered output: from the work buffers to RGB planes in the recorded gamma.
class PavHQ_PackProcess : public PavHQBaseProc {
public:
    /// `leaveToneCurve` leaves the look-up in `LeftCurve()` to whoever packs the planes.
    PavHQ_PackProcess(const PavDevelopBlock& block, bool leaveToneCurve);

    /// The curve that the planes are still to be looked up in; empty when they are final.
    CurveRef LeftCurve() const { return leaveToneCurve_ ? toneCurve_ : CurveRef{}; }

    void Run(PavHQProcContext& context, const Area& area) const override;

private:
    int ceiling_;
    CurveRef toneCurve_;
    bool leaveToneCurve_;
};

}  // namespace pav
