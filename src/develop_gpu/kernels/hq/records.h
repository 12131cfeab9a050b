#pragma once

#include "develop_gpu/kernels/common/records.h"

/// How the high-quality chain's plane comes from the mosaic.
typedef struct {
    RawInput raw;
    Area plane;    ///< in the mosaic, which is mirrored where the plane reaches beyond the readout area
    int firstRow;  ///< of this device's rows in the plane of the whole crop
} FetchParams;

typedef struct {
    Extent size;
    Extent frame;          ///< its middle is the optical axis
    int originX, originY;  ///< of the plane in `frame`
    int points;            ///< of the lens's curve, at least 2 with the one on the axis
} AberrationParams;

typedef struct {
    Extent size;
    int threshold;  ///< the difference of gradients at which one direction alone is followed; above 0
    int laplacianDivisor;
} DemosaicParams;

typedef struct {
    Extent size;
    /// What the whole crop may be resampled from. It reaches beyond the image where other devices work.
    Area source;
    int originX, originY;    ///< of `source` against the sensor, in pixels
    float centreX, centreY;  ///< the optical axis, in sensor pixels
    int scale;               ///< sensor pixels per pixel
    int keepFractionPastEnd;
} DistortionParams;

/// Darkening detail fades in the shadows, where the output curve is steep.
typedef struct {
    int span;        ///< the width of the darkest zone
    float gains[4];  ///< from the darkest zone upwards; each zone is twice as wide as the one before
} ShadowParams;

typedef struct {
    Extent size;
    int isYuv;  ///< otherwise the image already holds the output's colours
    int maxValue;
    int curveLimit;
    float edgeGain;
    ShadowParams shadows;
} HqOutputParams;
