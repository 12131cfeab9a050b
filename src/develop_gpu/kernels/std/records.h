#pragma once

#include "develop_gpu/kernels/common/records.h"

/// How the standard chain's plane comes from the mosaic.
typedef struct {
    RawInput raw;
    Extent size;
    /// The crop and its margins at the plane's scale, from the corner of `raw.readout` on. The plane mirrors
    /// it wherever it reaches further.
    Extent window;
    int firstColumn, firstRow;  ///< of the plane in the window
    int isLinear;               ///< other samples stay the camera's codes
    SensorParams sensor;
    int redBlueOffset;  ///< what reduced decoding has added to red and blue
} PreprocessParams;

/// A work item of the vertical pass makes this many pixels, so that few samples are prepared more than once.
enum { kTileWidth = 2, kTileHeight = 8 };

/// The tuning of a half-height frame's detail, for its vertical, narrow and wide band-pass.
typedef struct {
    int coring[3];
    int gain[3];  ///< in 1/32
} ApertureParams;

/// How a half-height frame gets its proportions back.
enum { kStretchNone, kStretchRows, kStretchColumns };

typedef struct {
    Extent size;
    int maxValue;
    int detailGain;  ///< in 1/32
    int codeShift;   ///< above 0 when the camera's codes are delivered, shifted by this much
    ColorParams color;
    int curveLimit;
    int stretch;
    int firstColumn;  ///< of those that kStretchColumns keeps
} StdOutputParams;
