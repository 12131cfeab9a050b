#pragma once

#include <cstdint>

#include "scenes/scene_cases.h"

namespace pav::test {

// Scenes seen through a faulty lens, and scenes of fine detail. Each check also develops its scene with the
// correction or the detail off, to see that the scene shows what is being checked.

/// A flat field that the lens darkens towards its corners comes out flat.
void ExpectFallOffCorrected(uint32_t debayerSetting, const Developer& develop);

/// A pattern that the lens bends into a barrel comes out straight, in a crop too.
void ExpectDistortionCorrected(uint32_t debayerSetting, const Developer& develop);

/// A grey pattern whose red and blue the lens scales apart comes out grey. High-quality chain only.
void ExpectFringesCorrected(const Developer& develop);

/// `detailLevel` steepens an edge, more at a higher level, and changes nothing in a flat field, in each
/// recorded gamma. High-quality chain only.
void ExpectDetailSharpensEdgesOnly(const Developer& develop);

/// How close a picture of fine detail, mosaicked and developed, comes to the original, in dB.
double FineDetailPsnr(uint32_t debayerSetting, const Developer& develop);

/// The same for plain bilinear interpolation of that mosaic.
double BilinearFineDetailPsnr();

}  // namespace pav::test
