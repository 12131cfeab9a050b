#pragma once

#include <cstdint>

#include "develop_cpu/hq/base_proc.h"
#include "develop_cpu/hq/bayer_sites.h"
#include "develop_cpu/hq/tuning_block.h"

namespace pav {

/// The demosaic, from the mosaic to the three planes.
///
/// Each site compares its vertical with its horizontal gradient and interpolates along the smaller, blending
/// both where they are close. A first estimate of green serves as the base of the colour differences from
/// which red and blue are filled in; the final green is made afresh, smoothed where no direction stands out.
class PavHQ_Interpolation : public PavHQBaseProc {
public:
    struct Params {
        int32_t threshold;       ///< of the gradient difference
        int32_t verticalWeight;  ///< 32 is 1
        int32_t detailGain;      ///< 1024 is 1
        int32_t kernelMode;      ///< `halfHeightFlag`
        int laplacianShift;      ///< the green estimate adds the site's curvature over 2 to this power
    };

    PavHQ_Interpolation(const PavHQTuningBlock& tuning, uint32_t cfaPattern, uint32_t nrMode);

    Area Needs(const Area& area) const override { return area.Grown(6, 3); }
    void Run(PavHQProcContext& context, const Area& area) const override;

private:
    template <int kMode>
    void RunPasses(PavHQProcContext& context, const Area& area) const;
    template <auto AtGreen, auto AtColor>
    void GreenPass(PavHQProcContext& context, const Area& area) const;
    void RedBluePass(PavHQProcContext& context, const Area& area) const;

    Params params_;
    BayerPattern pattern_;
};

}  // namespace pav
