#pragma once

// The parameters of the pyramid noise reduction. The GPU kernels read these very bytes, so this file is C;
// C++ includes it through param_set.h. A tuning file can put any value into any word.

/// The colour planes of a mosaic whose cells are G1 R over B G2.
enum { kNrRed, kNrGreen1, kNrGreen2, kNrBlue, kNrColors };

/// Level L has the mosaic's width and height shifted right by L.
enum { kNrLevels = 7 };

enum { kNrStrengthEntries = 256, kNrMixEntries = 1024 };

/// Maps the magnitude of a band-pass coefficient through three straight segments.
typedef struct {
    int knee[2];  ///< where the second and the third segment begin
    int gradient[3];
    int shift[3];   ///< the gradient's fraction bits
    int offset[3];  ///< the value at the segment's knee; the first is not used
} NrCoring;

/// How one colour plane of one level is cored.
typedef struct {
    int deadZone;  ///< scaled by the strength, then shifted
    int deadZoneShift;
    NrCoring positive;
    NrCoring negative;
} NrPlaneRecord;

/// The strength of the dead zone by brightness: a curve of six segments.
typedef struct {
    int lateFirstKnee;  ///< the second segment begins at entry 8, not 4
    int secondSegmentOn;
    int fourthSegmentOn;
    int gradient[6];
    int base[6];
    int inverted;
    int offset;
    int master;  ///< scales the curve in 64ths; 0 leaves it alone
    int curve[kNrStrengthEntries];
} NrY2bc;

/// The share of the unfiltered sample that is mixed back, by brightness: a curve of five segments.
typedef struct {
    int mainGain;
    int setup;  ///< the brightness of the first entry
    int indexShift;
    int gainShift;
    int gradient[5];
    int offset[5];
    int curve[kNrMixEntries];  ///< 8192 is the whole sample
} NrSimpleMix;

typedef struct {
    NrY2bc y2bc;
    NrPlaneRecord planes[kNrLevels - 2][kNrColors];  ///< from level 1
    int alpha[kNrLevels];                            ///< of the false-colour suppression, in 32nds
    int medianEnable[kNrLevels];                     ///< only 1 enables
    NrCoring chroma[kNrLevels - 1];
    NrSimpleMix mix;
} LAPNR_PARAM_SET_T;
