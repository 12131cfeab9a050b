#pragma once

#include <cstdint>

#include "container/records/lens_packet.h"
#include "container/records/shading_registers.h"
#include "core/lens_correction.h"

namespace pav {

/// Fills a zeroed record. A correction whose data cannot be evaluated stays off. False when the packet counts
/// more points than a curve can have.
bool FillLensCorrectionInfo(const LensPacket& packet, const ShadingRegisters& registers, uint16_t lensId,
                            tagLensCorrectionInfo& lens);

/// Turns the record's distortion points into its `radiusTable`. There must be a point, and the last must lie
/// off the axis. A curve that reaches beyond the table leaves it as it is.
void BuildDistortionRadiusTable(tagLensCorrectionInfo& lens);

}  // namespace pav
