#pragma once

#include "core/lens_correction.h"
#include "develop_cpu/common/distortion.h"
#include "develop_cpu/hq/base_proc.h"

namespace pav {

/// Resamples the RGB planes so that the lens's straight lines come out straight.
class PavHQ_Distortion : public PavHQWholeFrameProc {
public:
    /// The optical axis is the middle of `window`. Only `source` is read, its edges repeated outwards; it is
    /// kept in `planes`. Those and `lens` must outlive the step.
    PavHQ_Distortion(const tagLensCorrectionInfo& lens, const Area& window, const Area& source,
                     PlaneTriple& planes);

    Area Begin(const Area& wanted) override;
    void Collect(const PavHQProcContext& context, const Area& strip) override;
    void Run(PavHQProcContext& context, const Area& area) const override;

private:
    const tagLensCorrectionInfo& lens_;
    DistortionGeometry geometry_;
    Area source_;
    PlaneTriple& planes_;
};

}  // namespace pav
