#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>

#include "core/frame_record.h"
#include "core/lut_directory.h"
#include "sdk/frame_request.h"

namespace pav {

/// What a device context remembers from one developed frame to the next.
struct ShotMemory {
    std::optional<uint32_t> latchedColorTemp;  ///< of the first frame whose temperature holds for its clip
    std::optional<Gains> measuredGains;        ///< what PavGetWBGain reports
};

/// The tables that a context can develop with. Before initialisation there are none.
struct ConversionTables {
    std::shared_ptr<const ToneCurveTables> curves;
    LutSet luts;
};

/// One context that takes part in a frame.
struct FrameShare {
    PavFrameRecord* record;
    ShotMemory* memory;  ///< touched only when the frame is developed
};

/// Reads the metadata of a validated request, once, and fills each share's whole record; share i gets band i
/// of the picture. After a success the input is long enough for the frame, the crop lies inside it, every
/// share has rows, and the decoded frame and the developed and resized images each fit kFrameBufferBytes.
PavError PavPrepareFrame(const FrameRequest& request, uint32_t deviceKind, const ConversionTables& tables,
                         std::span<const FrameShare> shares);

/// For a frame whose pixels will arrive later, in GPU memory: `request.inData` is only its header.
PavError PavPrepareFrameFromHeader(const FrameRequest& request, uint32_t deviceKind,
                                   const ConversionTables& tables, const FrameShare& share);

/// Refuses uncompressed input that is shorter than the frame it describes.
PavError CheckInputHoldsFrame(const PavFrameRecord& frame, uint32_t inHeaderSize);

}  // namespace pav
