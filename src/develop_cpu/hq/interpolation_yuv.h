#pragma once

#include <cstdint>

#include "develop_cpu/hq/base_proc.h"
#include "develop_cpu/hq/bayer_sites.h"

namespace pav {

/// Fills the work buffers: luma from the demosaiced planes, and chroma afresh from the mosaic, where the
/// smallest of several colour differences is preferred because a large one is most often a fringe.
class PavHQ_InterpolationYUV : public PavHQBaseProc {
public:
    /// With `keepChroma` the chroma planes stay as the pyramid noise reduction left them.
    PavHQ_InterpolationYUV(uint32_t cfaPattern, bool keepChroma)
        : pattern_(cfaPattern), keepChroma_(keepChroma) {}

    /// Its reach into the mosaic lies within that of the demosaic, so it needs no more of the planes.
    void Run(PavHQProcContext& context, const Area& area) const override;

private:
    void EstimateChroma(PavHQProcContext& context, const Area& area) const;

    BayerPattern pattern_;
    bool keepChroma_;
};

}  // namespace pav
