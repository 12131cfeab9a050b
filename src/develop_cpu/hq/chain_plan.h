#pragma once

#include "core/frame_record.h"
#include "develop_cpu/hq/area.h"
#include "develop_cpu/hq/tuning_block.h"

namespace pav {

/// Mirrored samples around the readout area count as part of it, and of the margins, up to this distance.
inline constexpr int kMirroredBorder = 8;

/// Which of the optional steps a frame takes, and where its picture lies.
struct ChainPlan {
    PavHQTuningBlock tuning;

    bool pyramid = false;       ///< the pyramid noise reduction runs
    bool balanceFirst = false;  ///< the white balance works on the mosaic
    bool expandEarly = false;   ///< the rows are doubled right after the demosaic
    bool expandLate = false;    ///< they are doubled after the median
    bool reduceColumns = false;

    /// The readout area, in the mosaic.
    Area window;
    /// This device's band with margins of at least `kMirroredBorder`, in the mosaic.
    Area mosaicBand;

    // The rest is counted after the rows have been doubled, where they are.
    Area expandedWindow;
    Area bandWithMargins;  ///< this device's band, its margins and the mirrored border
    /// What is delivered, as wide as it is after `reduceColumns`. It has fewer rows than `validRect` when a
    /// setting leaves the picture at half its height.
    Area picture;
};

/// `mosaicRows` is the height of the mosaic that the chain reads, which `linePairsAveraged` has halved.
ChainPlan PlanHQChain(const PavFrameRecord& frame, int mosaicWidth, int mosaicRows, bool linePairsAveraged);

}  // namespace pav
