/*
 * Gathers strips of the RGB planes into planes that span the whole source, then resamples each
 * output row from those. `Begin` has to size them before `Collect` copies into them.
 */
#include "develop_cpu/hq/distortion_process.h"

#include <array>

namespace pav {

PavHQ_Distortion::PavHQ_Distortion(const tagLensCorrectionInfo& lens, const Area& window, const Area& source,
                                   PlaneTriple& planes)
    : lens_(lens),
      geometry_{.centreX = static_cast<float>(window.Width()) / 2,
                .centreY = static_cast<float>(window.Height()) / 2,
                .originX = source.left - window.left,
                .originY = source.top - window.top},
      source_(source),
      planes_(planes) {}

// The wanted area plays no part: the whole source is asked for, whatever is to be delivered.
Area PavHQ_Distortion::Begin(const Area&) {
    for (WorkPlane& plane : planes_) plane.Cover(source_);
    return source_;
}

void PavHQ_Distortion::Collect(const PavHQProcContext& context, const Area& strip) {
    for (const size_t k : {kRed, kGreen, kBlue}) planes_[k].CopyFrom(context.planes[k], strip);
}

void PavHQ_Distortion::Run(PavHQProcContext& context, const Area& area) const {
    const std::array<ConstPlane, 3> sources{planes_[kRed].View(), planes_[kGreen].View(),
                                            planes_[kBlue].View()};
    for (WorkPlane& plane : context.planes) plane.Cover(area);
    for (int y = area.top; y < area.bottom; ++y) {
        // Row and column count from the corner of `source_`, and the geometry's origin relates
        // that to the window: a source at 0 and a window at 8 give -8.
        RemapDistortedRow(lens_, geometry_, sources, y - source_.top, area.left - source_.left, area.Width(),
                          context.PlanesAt(area.left, y).Channels());
    }
}

}  // namespace pav
