#pragma once

#include "core/frame_record.h"

namespace pav {

// The questions about a frame on which the chains branch, on the CPU and on a GPU alike.

inline bool IsRgbInput(const PavFrameRecord& frame) {
    return frame.resParam.inDataType == kPavDataType_RGBDebayered;
}

/// Such output stays in the recorded gamma, and gets neither the gains nor the output curves.
inline bool IsDebayeredOutput(const PavFrameRecord& frame) {
    return frame.resParam.outDataType == kPavDataType_RGBDebayered;
}

/// Whether the input holds the sensor's own transfer. The RGB input of a raw frame is OrsanLog2.
inline bool IsRawTransfer(const PavFrameRecord& frame) {
    return frame.block.gammaType == kPavGamma_Raw && !IsRgbInput(frame);
}

/// Whether the input's samples are linear, and so need no input curve.
inline bool IsLinearInput(const PavFrameRecord& frame) {
    return IsRawTransfer(frame) && frame.block.metadataMode == kMetadataFull;
}

inline bool CorrectsDistortion(const PavDevelopBlock& block) {
    return block.metadataMode == kMetadataFull && block.lensInfo.distortionOn != 0;
}

}  // namespace pav
