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

Area Covering(const Area& a, const Area& b) {
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
            std::max(a.bottom, b.bottom)};
}

}  // namespace

PavHQ_LapNR::PavHQ_LapNR(const PavFrameRecord& frame, const Area& band, Planes& planes)
    : nrMode_(frame.devParam.nrMode),
      band_(GrownToCells(band, BayerPattern(frame.block.cfaPattern))),
      planes_(planes) {}

// The pyramid's plane is the band, so that no later step changes what it makes. What those steps read beyond
// the band is passed on unfiltered.
Area PavHQ_LapNR::Begin(const Area& wanted) {
    const Area area = Covering(band_, wanted);
    planes_.mosaic.Cover(area);
    planes_.pyramid.Fit(band_.Width(), band_.Height());
    return area;
}

void PavHQ_LapNR::Collect(const PavHQProcContext& context, const Area& strip) {
    planes_.mosaic.CopyFrom(context.input, strip);
}

void PavHQ_LapNR::Process(WorkerPool& pool) {
    const Plane band{planes_.mosaic.At(band_.left, band_.top), planes_.mosaic.Stride(), band_.Width(),
                     band_.Height()};
    lapnr::ReduceNoise({pool, lapnr::CurrentParamSet(nrMode_), band, planes_.pyramid});
}

void PavHQ_LapNR::Run(PavHQProcContext& context, const Area& area) const {
    context.input.Cover(area);
    context.input.CopyFrom(planes_.mosaic, area);
    DeliverDifference(lapnr::kNrBlue, context.work[kChromaBlue], area);
    DeliverDifference(lapnr::kNrRed, context.work[kChromaRed], area);
}

// Beyond the band, each row and column repeats the band's last.
void PavHQ_LapNR::DeliverDifference(int color, WorkPlane& chroma, const Area& area) const {
    const lapnr::SignedPlane difference = planes_.pyramid.Coefficients(0, color);
    chroma.Cover(area);
    for (int y = area.top; y < area.bottom; ++y) {
        const int16_t* row = difference.Row(std::clamp(y, band_.top, band_.bottom - 1) - band_.top);
        int16_t* out = chroma.SignedAt(area.left, y);
        for (int x = area.left; x < area.right; ++x) {
            *out++ = row[std::clamp(x, band_.left, band_.right - 1) - band_.left];
        }
    }
}

}  // namespace pav
