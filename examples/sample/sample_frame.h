#pragma once

#include "support/frame_description.h"
#include "support/scene.h"

namespace pav::sample {

/// A linear 12-bit raw frame with full metadata and no lens correction.
test::FrameDescription DescribeSample(int width, int height);

/// The chart, scaled to the frame's width, as the described camera records it.
test::Mosaic RenderChart(const test::FrameDescription& frame);

}  // namespace pav::sample
