#include "develop_cpu/hq/lapnr/lap_nr.h"

#include <algorithm>

#include "develop_cpu/hq/bayer_sites.h"
#include "develop_cpu/hq/lapnr/param_sets.h"
#include "develop_cpu/hq/lapnr/passes.h"

namespace pav {
namespace {

// The passes take cells of G1 R over B G2.
Area GrownToCells(const Area& area, const BayerPattern& pattern) {
    const int rows = pattern.IsRedRow(area.top) ? 0 : 1;
    return area.Grown(pattern.IsGreen(area.left, area.top - rows) ? 0 : 1, rows);
}

// By whole samples of the coarsest level, so that every level keeps its grid.
int Extension(int shortfall) {
    constexpr int kStep = 1 << (lapnr::kNrLevels - 1);
    return (std::max(shortfall, 0) + kStep - 1) / kStep * kStep;
}

}  // namespace

PavHQ_LapNR::PavHQ_LapNR(const PavFrameRecord& frame, const Area& band, Planes& planes)
    : nrMode_(frame.devParam.nrMode),
      band_(GrownToCells(band, BayerPattern(frame.block.cfaPattern))),
      planes_(planes) {}

Area PavHQ_LapNR::Begin(const Area& wanted) {
    const Area area{band_.left - Extension(band_.left - wanted.left),
                    band_.top - Extension(band_.top - wanted.top),
                    band_.right + Extension(wanted.right - band_.right),
                    band_.bottom + Extension(wanted.bottom - band_.bottom)};
    planes_.mosaic.Cover(area);
    planes_.pyramid.Fit(area.Width(), area.Height());
    return area;
}

void PavHQ_LapNR::Collect(const PavHQProcContext& context, const Area& strip) {
    planes_.mosaic.CopyFrom(context.input, strip);
}

void PavHQ_LapNR::Process(WorkerPool& pool) {
    lapnr::ReduceNoise({pool, lapnr::CurrentParamSet(nrMode_), planes_.mosaic.View(), planes_.pyramid});
}

void PavHQ_LapNR::Run(PavHQProcContext& context, const Area& area) const {
    context.input.Cover(area);
    context.input.CopyFrom(planes_.mosaic, area);
    DeliverDifference(lapnr::kNrBlue, context.work[kChromaBlue], area);
    DeliverDifference(lapnr::kNrRed, context.work[kChromaRed], area);
}

void PavHQ_LapNR::DeliverDifference(int color, WorkPlane& chroma, const Area& area) const {
    const lapnr::SignedPlane difference = planes_.pyramid.Coefficients(0, color);
    const Area& plane = planes_.mosaic.Covered();
    chroma.Cover(area);
    for (int y = area.top; y < area.bottom; ++y) {
        std::copy_n(difference.Row(y - plane.top) + (area.left - plane.left), area.Width(),
                    chroma.SignedAt(area.left, y));
    }
}

}  // namespace pav
