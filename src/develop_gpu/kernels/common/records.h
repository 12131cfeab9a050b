#pragma once

// What the host passes to the kernels of both chains.

typedef struct {
    int width, height;
} Extent;

typedef struct {
    int x, y, width, height;
} Area;

/// The frame's raw samples as they lie in the input.
typedef struct {
    int rowLength;   ///< samples
    int packedBits;  ///< 10 or 12, or 16 for plain samples
    int maxCode;
    int cfaPattern;
    Area readout;  ///< the samples that show the scene; beyond them they are mirrored
    unsigned bytes;
} RawInput;

enum { kLensCurvePoints = 24, kRadii = 14001 };

/// The bytes of a `tagLensCorrectionInfo`.
typedef struct {
    unsigned switches[3];
    float pixelPitch;
    unsigned peripheralCount;
    unsigned peripheralValue[kLensCurvePoints];
    unsigned peripheralRadius[kLensCurvePoints];
    unsigned shadingParam[2];
    unsigned shadingTable[256];
    float peripheralGain;
    unsigned chromaticCount;
    unsigned reserved1;
    float chromaticRed[kLensCurvePoints];
    float chromaticBlue[kLensCurvePoints];
    unsigned chromaticRadius[kLensCurvePoints];
    unsigned reserved2;
    float chromaticScale;
    unsigned distortionPoints[1 + 2 * kLensCurvePoints];
    float radiusTable[kRadii];
    float distortionScale;
} LensInfo;

/// With neither a table scale nor control points there is no shading gain, and no lens record is read.
typedef struct {
    float centreX, centreY;
    float decodeFactor;
    float tableScale;  ///< steps of the shading table per square sensor pixel
    int controlPoints;
} ShadingParams;

/// From linear sensor codes to white-balanced 14-bit values with black at 512. Arrays are red, green, blue.
typedef struct {
    ShadingParams shading;
    int shift;  ///< to 14 bits
    int black[3];
    unsigned gain[3];
    unsigned reference;  ///< the gain that stands for 1
    int rescaled;        ///< whether `rangeScale` applies
    float rangeScale;
    int levelled;  ///< whether each colour is first brought from its `level` to `reference`
    unsigned level[3];
} SensorParams;

/// Arrays are red, green, blue.
typedef struct {
    int isRaw;  ///< raw colours go through `exposure` and `matrix`, log-coded ones only through the gains
    int black, white;
    unsigned gain[3];
    unsigned reference[3];  ///< the gain that stands for 1
    float exposure;
    float matrix[9];
} ColorParams;

/// The values of `PavSampleSequence` that the kernels tell apart.
enum {
    kSequenceRGB = 1,
    kSequenceBGR = 2,
    kSequenceRGB10Little = 17,
    kSequenceARGB16Big = 19,
    kSequenceAYCbCr16 = 20,
    kSequenceRGB10Big = 49,
    kSequenceRGBHalf = 65,
    kSequenceBGRAScaled = -0x76D6FFFF
};

typedef struct {
    Extent size;           ///< the width is even
    int sourceX, sourceY;  ///< of the first pixel in the image that it comes from
    int bits, samples, sequence;
    int rowBytes;
    int firstImageRow;  ///< when the target is an image
} OutputFormat;
