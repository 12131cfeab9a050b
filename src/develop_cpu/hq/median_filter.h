#pragma once

#include <cstdint>

#include "develop_cpu/hq/base_proc.h"
#include "develop_cpu/hq/tuning_block.h"

namespace pav {

/// The median of each 3 x 3 neighbourhood along a row. Reads one sample before and after each of the runs.
void Median3x3(const int16_t* above, const int16_t* centre, const int16_t* below, int16_t* out, int count);

/// Removes lone outliers from the chroma planes, and from luma too when the tuning block says so. Samples are
/// compared as signed values.
class PavHQ_MedianFilter : public PavHQBaseProc {
public:
    explicit PavHQ_MedianFilter(const PavHQTuningBlock& tuning);

    Area Needs(const Area& area) const override { return area.Grown(reach_, reach_); }
    void Run(PavHQProcContext& context, const Area& area) const override;

private:
    void Filter(WorkPlane& source, WorkPlane& filtered, const Area& area) const;

    int reach_;  ///< 0 when nothing is filtered
    size_t firstPlane_;
};

}  // namespace pav
