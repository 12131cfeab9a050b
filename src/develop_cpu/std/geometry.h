#pragma once

#include <cstdint>

#include "core/frame_record.h"
#include "develop_cpu/common/mirror.h"

namespace pav {

/// The chain's geometry along the columns or along the rows.
///
/// Picture coordinates count developed samples from the corner of `srcRect`. The window is the picture with
/// the margins that are read from the mosaic; whatever a filter needs beyond it is mirrored.
struct StdAxis {
    int inputSize = 0;     ///< of the mosaic, whose middle is the optical axis
    int pictureSize = 0;   ///< developed samples
    int margin = 0;        ///< developed samples on each side that the distortion may draw on
    int windowMargin = 0;  ///< developed samples on each side that come from the mosaic
    int windowSize = 0;    ///< developed samples; even
    int windowOrigin = 0;  ///< the window's first sample in the mosaic
    Extent readable;       ///< the part of the window that the sensor recorded, in the mosaic
    int lensOrigin = 0;    ///< where the distortion takes the first sample of `margin` to lie
};

struct StdGeometry {
    StdAxis x;
    StdAxis y;
    int bayerScale = 1;  ///< mosaic samples per developed sample: 1, 2 or 4
};

/// 2 or 4 when the mosaic is reduced before the demosaic, else 1.
int BayerScale(uint32_t scaleMode);

/// Whether the frame's setting develops it at half its height.
bool HalvesRows(const PavFrameRecord& frame);

/// `mosaicRows` is how many rows the mosaic has, after any averaging of line pairs.
StdGeometry MakeStdGeometry(const PavFrameRecord& frame, int mosaicRows);

}  // namespace pav
