#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "support/frame_description.h"

namespace pav::test {

/// Linear light in the frame's gamut; 1.0 is reference white.
using Rgb = std::array<double, 3>;

/// The light at the centre of image pixel (x, y). The margins ask for points outside the image.
using Scene = std::function<Rgb(double x, double y)>;

using Mosaic = std::vector<uint16_t>;

/// What the described camera records of a scene, so that development as shot gives the scene back: the
/// camera's matrix, gains, black level and transfer are undone. The peripheral strips hold noise. Values clip
/// near the camera's dynamic range, which is 16 by default, or 8 in OrsanLog.
Mosaic RenderMosaic(const FrameDescription& frame, const Scene& scene);

/// The light behind a 16-bit output code in the frame's own log gamma: OrsanLog for a frame recorded in it,
/// otherwise OrsanLog2.
double LogCodeToLinear(const FrameDescription& frame, uint16_t code);

/// The light that one step of the developers' 14-bit linear values stands for.
double LinearStep(const FrameDescription& frame);

}  // namespace pav::test
