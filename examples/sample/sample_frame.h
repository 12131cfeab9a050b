#pragma once

#include "support/frame_description.h"
#include "support/scene.h"

namespace pav::sample {

/// A linear 12-bit raw frame with full metadata and no lens correction.
test::FrameDescription DescribeSample(int width, int height);

/// The sample of this width, in the chart's proportions to the nearest even height. A width that no frame
/// can have (odd, or too wide for a frame's 16-bit sides) throws std::invalid_argument, which says why.
test::FrameDescription DescribeSample(int width);

/// The chart, scaled to the frame's width, as the described camera records it.
test::Mosaic RenderChart(const test::FrameDescription& frame);

}  // namespace pav::sample
