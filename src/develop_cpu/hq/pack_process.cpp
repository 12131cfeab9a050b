/*
 * Converts runs of luma and chroma from the work buffers to RGB in `context.planes`, limited to
 * the curve's ceiling, and looks them up in the tone curve unless there is none or it is left to
 * the caller.
 */
#include "develop_cpu/hq/pack_process.h"

#include "develop_cpu/common/curves_and_lut.h"
#include "develop_cpu/common/signal_range.h"
#include "develop_cpu/hq/ycbcr.h"

namespace pav {

PavHQ_PackProcess::PavHQ_PackProcess(const PavDevelopBlock& block, bool leaveToneCurve)
    : ceiling_(CurveCeiling(block)), toneCurve_(block.toneCurve), leaveToneCurve_(leaveToneCurve) {}

void PavHQ_PackProcess::Run(PavHQProcContext& context, const Area& area) const {
    for (WorkPlane& plane : context.planes) plane.Cover(area);
    ForEachRun(area, [&](int x, int y, int count) {
        const YCbCrRow work = WorkAt(context, x, y);
        ConvertToRgb<ToRgb>(work.luma, work, ceiling_, context.PlanesAt(x, y), count);
        // A curve that is left out here is the one LeftCurve() returns, so it must be applied
        // exactly once, by whoever takes the planes.
        if (toneCurve_ && !leaveToneCurve_) ApplyCurve(toneCurve_, context.PlanesAt(x, y), count);
    });
}

}  // namespace pav
