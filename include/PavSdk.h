/*
 * PavSdk: reads raw camera frames and develops them into RGB pictures.
 *
 * The life cycle:
 *
 *     PavInitializeSDK
 *         PavCreateProcessRef
 *             PavGetImage | PavGetImageAsync | PavEnqueueImage and PavDequeueImage
 *         PavReleaseProcessRef
 *     PavTerminateSDK
 *
 * Errors. Every function returns a PavError and none throws or aborts. Any of them may return
 * kPavError_OutOfMemory, or kPavError_Internal when a thread cannot be started; the other codes are named
 * with each function. Every failure also leaves a sentence of its own for PavGetLastError. Three kinds of
 * answer keep the sentence that stood before: those of PavGetLastError itself, PavInitializeSDKWithDevice's
 * refusal of a mask, which touches no state, and the FrameNotReady and QueueEmpty of PavDequeueImage, which
 * tell where the queue stands.
 *
 * Threads. The initialise and terminate functions and PavSetLUTsDirectory must not overlap any other call.
 * A process reference serves one call at a time, except that a callback may start its next job; different
 * references may be used on different threads at once. Functions that take no reference may be called from
 * any thread.
 *
 * Buffers. They belong to the host, need no alignment, and are not touched once the call has returned,
 * except where PavGetImageAsync and PavEnqueueImage say so.
 *
 * Pointers. A pointer may be null only where its function says so, and a tagPavDevParamV10 always may: a
 * null record has every field at its default. So would a null tagPavResParamV10, but its default crop is
 * empty, and so no call takes one: PavGetOutImageSize refuses it with NullPointer, the frame calls with
 * InvalidParameter. Any other null pointer is refused, with NullPointer unless the function names another
 * code.
 */
#ifndef PAV_SDK_H
#define PAV_SDK_H

#include <stddef.h>
#include <stdint.h>

/* The version of this header, in the form in which PavGetSdkInfo reports the library's. */
#define PAV_SDK_VERSION_MAJOR 4
#define PAV_SDK_VERSION_MINOR 2
#define PAV_SDK_VERSION ((PAV_SDK_VERSION_MAJOR << 8) | PAV_SDK_VERSION_MINOR)

/* The library's own build defines this to export the functions; a host needs nothing. */
#ifndef PAV_API
#define PAV_API
#endif

/* A 32-bit unsigned enumeration. C99 has none, so there the type is a plain integer. */
#if defined(__cplusplus)
#define PAV_ENUM(name) enum name : uint32_t
#elif defined(__GNUC__)
#define PAV_ENUM(name)     \
    typedef uint32_t name; \
    __extension__ enum
#else
#define PAV_ENUM(name)     \
    typedef uint32_t name; \
    enum
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* clang-format off */

/* ---- Codes ------------------------------------------------------------------------------------------- */

PAV_ENUM(PavError) {
    kPavError_None               = 0,
    kPavError_NotImplemented     = 0x80000001,
    kPavError_TableNotLoaded     = 0x80000002, /* developing needs an initialised library */
    kPavError_OutOfMemory        = 0x80000003, /* also: the output buffer is too small for the frame */
    kPavError_NotAllocated       = 0x80000004, /* release of something that was never allocated */
    kPavError_NotSupported       = 0x80000007,
    kPavError_InvalidParameter   = 0x80000021,
    kPavError_NullPointer        = 0x80000023,
    kPavError_BufferTooSmall     = 0x80000025, /* for a text or a header pack */
    kPavError_NoDevice           = 0x80000031, /* no device context could be made or found */
    kPavError_GpuCallFailed      = 0x80000032,
    kPavError_DeviceNotAvailable = 0x80000033,
    kPavError_FrameNotReady      = 0x80000041, /* no failure: the queue is still filling */
    kPavError_QueueEmpty         = 0x80000042,
    kPavError_AsyncSlotsBusy     = 0x80000043,
    kPavError_Internal           = 0x80000051, /* the decoder library or an internal step failed */
    kPavError_NoFrameInfo        = 0x80000053  /* no frame has supplied what was asked for */
};

/* Device kinds; they also serve as the bits of a mask. Only the first three can be used. */
PAV_ENUM(PavDevice) {
    kPavDevice_CPU      = 1,
    kPavDevice_CUDA     = 2,
    kPavDevice_OpenCL   = 4,
    kPavDevice_Intel    = 8,
    kPavDevice_Metal    = 16,
    kPavDevice_Reserved = 0x89290001
};

/* What a process reference can do. */
PAV_ENUM(PavProcessType) {
    kPavProcessType_Develop              = 1,
    kPavProcessType_Decompress           = 2,         /* CPU references only */
    kPavProcessType_DecompressAndDevelop = 3,
    kPavProcessType_GpuMemory            = 4,         /* develop from and into GPU memory */
    kPavProcessType_DecompressDeep       = 0x89290002 /* Decompress, with a queue of five frames */
};

/* The frames for which a GPU reference makes its buffers at once. Buffers grow when a frame needs more. */
PAV_ENUM(PavSizeClass) {
    kPavSizeClass_OnDemand = 0,
    kPavSizeClass_4K       = 1, /* narrower than 4272 */
    kPavSizeClass_5K       = 2, /* narrower than 5472 */
    kPavSizeClass_6K       = 3, /* narrower than 8192 */
    kPavSizeClass_8K       = 4
};

/* Frame kinds: the result of PavGetFormatId, and the recordKind of both parameter records. */
PAV_ENUM(PavFormatId) {
    kPavFormat_SingleFrame = 0x10001,
    kPavFormat_MovieFrame  = 0x10002
};

PAV_ENUM(PavDataType) {
    kPavDataType_TEV             = 1,       /* packed 10- or 12-bit raw samples */
    kPavDataType_PAVCompressed   = 16,      /* input only; needs a reference that can decompress */
    kPavDataType_PAVDecompressed = 17,      /* raw samples, 16 bits each */
    kPavDataType_RGBDebayered    = 0x10001, /* log-coded RGB before the colour recipe */
    kPavDataType_RGBLUTApplied   = 0x20001  /* output only: the finished picture */
};

PAV_ENUM(PavBufferType) {
    kPavBufferType_CPU           = 1,
    kPavBufferType_CUDA          = 2, /* a device pointer */
    kPavBufferType_OpenCL        = 4, /* a cl_mem buffer */
    kPavBufferType_OpenCL_Image  = 5, /* output only: a CL_RGBA, CL_UNORM_INT16 image */
    kPavBufferType_Metal         = 16,
    kPavBufferType_Metal_Texture = 17
};

/* The value is the divisor of width and height. Compressed input allows the first three. */
PAV_ENUM(PavDecodeLevel) {
    kPavDecodeLevel_Full    = 1,
    kPavDecodeLevel_Half    = 2,
    kPavDecodeLevel_Quarter = 4,
    kPavDecodeLevel_Eighth  = 8
};

PAV_ENUM(PavDebayerSetting) {
    kPavDebayer_HighQuality = 1,
    kPavDebayer_Standard    = 2
};

PAV_ENUM(PavFrameRendering) {
    kPavFrameRendering_SingleDevice = 1, /* in the queue, the devices take whole frames in turn */
    kPavFrameRendering_Shared       = 2  /* every device develops a band of each frame */
};

/* Anamorphic desqueeze: the picture is widened, and the crop is given in widened pixels. */
PAV_ENUM(PavLensSqueeze) {
    kPavLensSqueeze_None = 0,
    kPavLensSqueeze_133  = 1,
    kPavLensSqueeze_200  = 2
};

/*
 * How the cropped picture is scaled. Sizes are rounded down to even. A fixed size shrinks the picture to fit,
 * never enlarges it, and fills the rest with black.
 */
PAV_ENUM(PavDownscale) {
    kPavDownscaleNone      = 1,
    kPavDownscaleHalf      = 2,
    kPavDownscaleQuarter   = 3,
    kPavDownscaleEighth    = 0x2220000,
    kPavDownscaleBayer2    = 0x102, /* halved before demosaicing; standard chain only */
    kPavDownscaleBayer4    = 0x103, /* quartered likewise */

    kPavDownscale1920x1080 = 16,
    kPavDownscale720x480   = 17,
    kPavDownscale3840x2160 = 18,
    kPavDownscale4096x2160 = 32,
    kPavDownscale2048x1080 = 33,
    kPavDownscale1024x540  = 0x2220001,
    kPavDownscale512x270   = 0x2220002,
    kPavDownscale960x540   = 0x2220101,
    kPavDownscale480x270   = 0x2220102,
    kPavDownscale2880x2160 = 0x2220201,
    kPavDownscale1440x1080 = 0x2220202,
    kPavDownscale720x540   = 0x2220203,
    kPavDownscale360x270   = 0x2220204,
    kPavDownscale5760x2160 = 0x2220211,
    kPavDownscale2880x1080 = 0x2220212,
    kPavDownscale1440x540  = 0x2220213,
    kPavDownscale720x270   = 0x2220214,
    kPavDownscale5446x2160 = 0x2220301,
    kPavDownscale2722x1080 = 0x2220302,
    kPavDownscale1360x540  = 0x2220303,
    kPavDownscale680x270   = 0x2220304,
    kPavDownscale4096x1742 = 0x2220401,
    kPavDownscale2048x870  = 0x2220402,
    kPavDownscale1024x434  = 0x2220403,
    kPavDownscale512x216   = 0x2220404,
    kPavDownscale4096x1716 = 0x2220501,
    kPavDownscale2048x858  = 0x2220502,
    kPavDownscale1024x428  = 0x2220503,
    kPavDownscale512x214   = 0x2220504,
    kPavDownscale2584x1080 = 0x2220511,
    kPavDownscale1292x540  = 0x2220512,
    kPavDownscale646x270   = 0x2220513,
    kPavDownscale2048x1138 = 0x2220601,
    kPavDownscale1024x568  = 0x2220602,
    kPavDownscale512x284   = 0x2220603,

    /* ORed onto a code above: the whole frame is taken, and 8- and 10-bit output is dimmed outside crop,
       unless that is empty. */
    kPavDownscaleAreaMode  = 0xF0000000,

    /* A size with a frame guide, outside which 8- and 10-bit output is dimmed. The guides are placed for a
       picture of 4096 x 1080; a crop of exactly twice the size is halved without one. */
    kPavDownscaleNoneGuide0      = 0x89290100,
    kPavDownscaleNoneGuide1      = 0x89290101,
    kPavDownscaleNoneGuide2      = 0x89290102,
    kPavDownscale4096x2160Guide0 = 0x89290110,
    kPavDownscale4096x2160Guide1 = 0x89290111,
    kPavDownscale4096x2160Guide2 = 0x89290112,
    kPavDownscale3840x2160Guide0 = 0x89290120,
    kPavDownscale3840x2160Guide1 = 0x89290121,
    kPavDownscale3840x2160Guide2 = 0x89290122,
    kPavDownscale1920x1080Guide0 = 0x89290130,
    kPavDownscale1920x1080Guide1 = 0x89290131,
    kPavDownscale1920x1080Guide2 = 0x89290132,
    kPavDownscale2048x1080Guide0 = 0x89290140,
    kPavDownscale2048x1080Guide1 = 0x89290141,
    kPavDownscale2048x1080Guide2 = 0x89290142
};

/* The order and packing of output samples; each comment gives bitsPerSample x samplesPerPixel. */
PAV_ENUM(PavSampleSequence) {
    kPavSequence_RGB            = 1,  /* 8 or 16 x 3 or 4; a fourth sample is opaque alpha */
    kPavSequence_BGR            = 2,  /* likewise */
    kPavSequence_RGB10Little    = 17, /* 10 x 3: R << 22 | G << 12 | B << 2, little-endian */
    kPavSequence_RGB16          = 18, /* 16 x 3: the same as RGB */
    kPavSequence_ARGB16Big      = 19, /* 16 x 4: big-endian */
    kPavSequence_AYCbCr16       = 20, /* 16 x 4: BT.709 luma and chroma */
    kPavSequence_RGB10Dpx       = 21, /* 10 x 3: R << 22 | G << 12 | B << 2, big-endian */
    kPavSequence_RGB12Packed    = 22, /* 12 x 3: two pixels in nine bytes, rows padded to four bytes */
    kPavSequence_AcesHalfPlanar = 33, /* 16 x 3: linear ACES half floats; a row is its B, G and R runs */
    kPavSequence_RGB10Big       = 49, /* 10 x 3: R << 20 | G << 10 | B, big-endian */
    kPavSequence_RGBHalf        = 65, /* 16 x 3: half floats from 0 to 1 */
    kPavSequence_BGRAScaled     = 0x89290001 /* 16 x 4: B, G, R, A with black at 0 and white at 16384 */
};

/*
 * Frames in kPavGamma_Raw with full metadata (linear samples) differ in two ways: both presets follow
 * colorTemperature, and only kPavDataType_PAVDecompressed can be measured. tint does not apply to Measured
 * and Gains, and to AsShot only on frames recorded with a log gamma.
 */
PAV_ENUM(PavWBSetting) {
    kPavWB_AsShot           = 1,
    kPavWB_ColorTemperature = 2,
    kPavWB_Measured         = 3, /* at wbPointX, wbPointY of uncompressed raw input in host memory */
    kPavWB_Daylight         = 4,
    kPavWB_Tungsten         = 5,
    kPavWB_Gains            = 16
};

PAV_ENUM(PavISOSetting) {
    kPavISO_AsShot = 1,
    kPavISO_Given  = 2
};

/* Every request is developed with kPavNrMode_Off, whatever it asks for. */
PAV_ENUM(PavNrMode) {
    kPavNrMode_Off  = 1,
    kPavNrMode_Set0 = 2,
    kPavNrMode_Set1 = 3,
    kPavNrMode_Set2 = 4
};

/*
 * The illuminant of the ACES input transform. So that a clip keeps its look, the first frame that the camera
 * balanced automatically settles Auto for the pictures of the rest of the process reference's life.
 * PavGetAcesIDT names what the last frame alone would have got.
 */
PAV_ENUM(PavAcesIDT) {
    kPavAcesIDT_Auto     = 0, /* tungsten up to 3800 K, D55 above */
    kPavAcesIDT_D55      = 1,
    kPavAcesIDT_Tungsten = 2
};

/* Recorded and output gammas. */
PAV_ENUM(PavGamma) {
    kPavGamma_OrsanLog   = 1,
    kPavGamma_BT709      = 2,
    kPavGamma_Halvo      = 3,          /* wide dynamic range */
    kPavGamma_DCI        = 4,
    kPavGamma_OrsanLog2  = 5,
    kPavGamma_OrsanLog3  = 6,
    kPavGamma_HalvoByLut = 0x10003,    /* Halvo through the 3D LUT of the recorded gamut */
    kPavGamma_BT2100PQ   = 0x20002,
    kPavGamma_BT2100HLG  = 0x20003,
    kPavGamma_ST2084     = 0x11120001,
    kPavGamma_DisplayPQ  = 0x11120002, /* BT.2100 PQ through the display transform */
    kPavGamma_LegalHLG   = 0x11120003, /* BT.2100 HLG from the legal-range code */
    kPavGamma_Raw        = 0x89290001  /* recorded only: the sensor's own transfer */
};

PAV_ENUM(PavColorSpace) {
    kPavColorSpace_BT709       = 0,
    kPavColorSpace_Mirel       = 1,
    kPavColorSpace_TolvanGamut = 2,
    kPavColorSpace_BT2020      = 3,
    kPavColorSpace_DCIP3       = 0x10001,
    kPavColorSpace_Raw         = 0x89290001, /* recorded only */
    kPavColorSpace_AsRecorded  = 0x99999999  /* output only */
};

/* The recordVersion words, each with the recordSize that goes with it. */
PAV_ENUM(PavRecordVersion) {
    kPavDevParamVersion1 = 0x10001, /* 64 bytes: up to wbGains */
    kPavDevParamVersion2 = 0x20001, /* 68: up to acesIDT */
    kPavDevParamVersion3 = 0x30001, /* 72: up to outColorSpace */
    kPavDevParamVersion4 = 0x40001, /* 80: all of tagPavDevParamV10 */
    kPavResParamVersion1 = 0x10002, /* 36 bytes: up to crop */
    kPavResParamVersion2 = 0x20002, /* 40: up to frameRendering */
    kPavResParamVersion3 = 0x30002, /* 60: up to outBufferType */
    kPavResParamVersion4 = 0x40002  /* 64: all of tagPavResParamV10 */
};

/*
 * Items of PavGetImageInfo; each comment starts with what is written to the output.
 *
 * The recorded codes, and the PavGamma and PavColorSpace that development takes them for:
 *
 *     kPavInfo_GammaCode       single-frame file       movie frame
 *     0                        OrsanLog                Raw
 *     1                        OrsanLog2               OrsanLog2, as any code but 0 is
 *     10                       Raw
 *     254                                              Raw: full metadata, no image-processing pack
 *
 *     kPavInfo_ColorSpaceCode  single-frame file       movie frame
 *     0                        BT709                   Raw
 *     1, 2, 3                  Mirel, TolvanGamut, BT2020, in both
 *     6                        Raw
 *
 * A movie frame with full metadata is always developed as Raw in Raw, whatever its codes say. One with
 * partial metadata is developed as its codes say in the right-hand column, so that its colour-space code 0
 * means Raw, not BT709, and only its gamma code 0 can be developed. Any other single-frame gamma code is
 * refused. kPavInfo_RawGeneration is 257 for a movie frame without full metadata. After a frame,
 * PavGetColorSpace tells the gamut that development took.
 */
PAV_ENUM(PavInfoCode) {
    kPavInfo_ImageWidth           = 1,          /* uint16 */
    kPavInfo_ImageHeight          = 2,          /* uint16 */
    kPavInfo_BitDepth             = 3,          /* uint8; 14 is reported as 12 */
    kPavInfo_FileSize             = 4,          /* uint32; single-frame files only */
    kPavInfo_DataOffset           = 5,          /* uint32; single-frame files only */
    kPavInfo_FrameWidth           = 6,          /* uint16: the stored mosaic, margins included */
    kPavInfo_FrameHeight          = 7,          /* uint16 */
    kPavInfo_FramePosition        = 0x10001,    /* uint32; single-frame files only */
    kPavInfo_TimeCode             = 0x10002,    /* uint32, SMPTE 12M; single-frame files only */
    kPavInfo_CaptureRate          = 0x10003,    /* uint16, frames per second */
    kPavInfo_CaptureRateFractional = 0x10004,   /* uint32: 1 when the rate is to be divided by 1.001 */
    kPavInfo_FrameRate            = 0x10005,    /* uint16, frames per second */
    kPavInfo_FrameRateFractional  = 0x10006,    /* uint32 */
    kPavInfo_PixelAspect          = 0x10007,    /* 2 x uint32: vertical, horizontal */
    kPavInfo_DateTime             = 0x20001,    /* 24 characters, not terminated */
    kPavInfo_ShutterAngle         = 0x20003,    /* float, degrees */
    kPavInfo_UserBits             = 0x20004,    /* uint32 */
    kPavInfo_ModelName            = 0x30001,    /* 30 characters, not always terminated */
    kPavInfo_FirmwareVersion      = 0x30002,    /* 30 characters */
    kPavInfo_SerialNumber         = 0x30003,    /* 30 characters */
    kPavInfo_DeviceText           = 0x30004,    /* 80 characters */
    kPavInfo_DeviceByte           = 0x30005,    /* uint8 */
    kPavInfo_ClipName             = 0x40001,    /* 32 bytes; zero for movie frames */
    kPavInfo_ClipData1            = 0x40002,    /* 32 bytes; likewise */
    kPavInfo_ClipData2            = 0x40003,    /* 64 bytes; likewise */
    kPavInfo_ClipSetting1         = 0x40004,    /* uint8 */
    kPavInfo_ClipSetting2         = 0x40005,    /* uint8 */
    kPavInfo_FocalLength          = 0x50001,    /* uint16, 0.1 mm; 65535 unknown */
    kPavInfo_FocusPosition        = 0x50002,    /* 4 bytes as recorded */
    kPavInfo_ApertureF            = 0x50003,    /* float; all bits set when not recorded this way */
    kPavInfo_NDFilter             = 0x50004,    /* uint16; 65535 unknown */
    kPavInfo_ApertureT            = 0x50005,    /* float; all bits set when not recorded this way */
    kPavInfo_ShutterMode          = 0x60001,    /* uint8 */
    kPavInfo_ShutterValue         = 0x60002,    /* 2 x uint16: a fraction, read as the mode says */
    kPavInfo_WBMode               = 0x60003,    /* uint8 */
    kPavInfo_WBPreset             = 0x60004,    /* uint8 */
    kPavInfo_ColorTemperature     = 0x60005,    /* uint16, kelvin; estimated where a movie has none */
    kPavInfo_WBAdjustment         = 0x60006,    /* uint8 */
    kPavInfo_RecordedISO          = 0x60007,    /* uint32; all bits set when only a gain was recorded */
    kPavInfo_ProcessSetting1      = 0x60008,    /* uint8 */
    kPavInfo_ProcessSetting2      = 0x60009,    /* uint8 */
    kPavInfo_ColorSpaceCode       = 0x60010,    /* uint8, as recorded: see below */
    kPavInfo_GammaCode            = 0x60011,    /* uint8, as recorded: see below */
    kPavInfo_Gain                 = 0x60012,    /* uint16, 0.01 dB with 32768 = 0 dB; 65535 unknown */
    kPavInfo_Tint                 = 0x60013,    /* int8, in half units of tint; -128 unknown */
    kPavInfo_WBLevel1             = 0x60014,    /* uint16: the shot's red gain */
    kPavInfo_WBLevel2             = 0x60015,    /* uint16: its blue gain */
    kPavInfo_WBLevel3             = 0x60016,    /* uint16: its green gain, which stands for 1.0 */
    kPavInfo_ColorMatrix          = 0x60017,    /* 9 x float, row by row */
    kPavInfo_VfxValue1            = 0x70001,    /* uint16 */
    kPavInfo_VfxValue2            = 0x70002,    /* uint16 */
    kPavInfo_CanChangeISO         = 0x80001,    /* uint32, 0 or 1 */
    kPavInfo_ISO                  = 0x80002,    /* uint32: as recorded, else by the gain, else all bits set */
    kPavInfo_RawGeneration        = 0x90001,    /* uint16 */
    kPavInfo_AcesIDTName          = 0x89290001, /* text of at most 64 bytes, by the colour temperature */
    kPavInfo_AcesIDTNameD55       = 0x89290021, /* text */
    kPavInfo_AcesIDTNameTungsten  = 0x89290022, /* text */
    kPavInfo_GpuCapability        = 0x89290401, /* uint32, a PavGpuCapability */
    kPavInfo_ModelCode            = 0x89290402, /* uint32 */

    /* Display names: texts of at most 32 bytes, for which no frame is needed. */
    kPavInfo_NameGamutBT709       = 0x89290101,
    kPavInfo_NameGamutMirel       = 0x89290102,
    kPavInfo_NameGamutTolvan      = 0x89290103,
    kPavInfo_NameGamutBT2020      = 0x89290104,
    kPavInfo_NameGamutDCIP3       = 0x89290105,
    kPavInfo_NameGamutRaw         = 0x89290106,
    kPavInfo_NameUnknown          = 0x89290199,
    kPavInfo_NameGammaOrsanLog    = 0x89290201,
    kPavInfo_NameGammaBT709       = 0x89290202,
    kPavInfo_NameGammaHalvo       = 0x89290203,
    kPavInfo_NameGammaDCI         = 0x89290204,
    kPavInfo_NameGammaBT2020      = 0x89290205,
    kPavInfo_NameGammaBT709Or2020 = 0x89290206,
    kPavInfo_NameGammaOrsanLog2   = 0x89290207,
    kPavInfo_NameGammaOrsanLog1Or2 = 0x89290208,
    kPavInfo_NameGammaOrsanLog3   = 0x89290209,
    kPavInfo_NameGammaRaw         = 0x89290211,
    kPavInfo_NameGammaPQ          = 0x89290212,
    kPavInfo_NameGammaHLG         = 0x89290213,
    kPavInfo_NameGammaLinear      = 0x89290214,
    kPavInfo_NameMovieType        = 0x89290301
};

PAV_ENUM(PavGpuCapability) {
    kPavGpuCapability_None       = 0,
    kPavGpuCapability_Capable    = 1, /* an OpenCL GPU with 2,000,000,000 bytes or more */
    kPavGpuCapability_CapableAmd = 3
};

/* The `code` of PavGetSdkInfoWithDevice. */
PAV_ENUM(PavDeviceCode) {
    kPavDeviceCode_Host        = 0, /* CPU, Metal */
    kPavDeviceCode_Integrated  = 1, /* Intel and the reserved kind */
    kPavDeviceCode_DiscreteGpu = 2  /* CUDA, OpenCL */
};

/* How PavSetLUTsDirectory reads its path. */
PAV_ENUM(PavPathBase) {
    kPavPath_RelativeToLibrary = 0,
    kPavPath_AsGiven           = 1
};

PAV_ENUM(PavHeaderItemKind) {
    kPavHeaderItem_UuidBox       = 1,
    kPavHeaderItem_SampleEntry   = 2,      /* the ORAW box */
    kPavHeaderItem_TimedMetadata = 0x10001 /* the frame's packs, without a box header */
};

/* ---- Records ----------------------------------------------------------------------------------------- */

/* One set of device contexts, made by PavCreateProcessRef. */
typedef struct PavProcess* PavProcessRef;

/*
 * How to develop. Values out of range are clamped. Fields that the record's version lacks, and all fields
 * of a null record, take the defaults in brackets. A recordSize of 0 skips the check of the first three;
 * otherwise a version that does not go with the size, or a recordKind that is neither PavFormatId, is
 * refused with InvalidParameter and a sentence that names the field. Each comment also says what 0 does.
 * Raw output uses none of this record.
 */
typedef struct tagPavDevParamV10 {
    int32_t  recordSize;       /* sizeof(tagPavDevParamV10); 0: any version and kind */
    uint32_t recordVersion;    /* kPavDevParamVersion4; 0, with recordSize 0, reads the fields to wbGains */
    uint32_t recordKind;       /* a PavFormatId, either for either kind of frame; 0 only with recordSize 0 */
    uint32_t WBSetting;        /* a PavWBSetting [AsShot]; 0 is refused */
    int32_t  wbPointX;         /* where kPavWB_Measured looks, in image pixels [-1: nowhere]; 0 is a pixel */
    int32_t  wbPointY;
    float    tint;             /* -10 to 10 [0: none] */
    float    exposureShift;    /* stops, -3 to 3 [0: none] */
    uint32_t colorTemperature; /* kelvin, 2000 to 15000 [0, which is taken as 2000] */
    uint32_t detailLevel;      /* sharpening of the high-quality chain, 0 to 10 [0: none] */
    uint32_t nrMode;           /* a PavNrMode [Off]; every value, 0 too, is taken as Off */
    uint32_t outGamma;         /* a PavGamma [BT709]; 0 is refused, but ACES output ignores the field */
    uint32_t wbGains[4];       /* R, G1, G2, B for kPavWB_Gains; 1024 is 1.0, above 65535 is 65535 [1024] */
    uint32_t acesIDT;          /* a PavAcesIDT, for kPavSequence_AcesHalfPlanar [Auto, which is 0] */
    uint32_t outColorSpace;    /* a PavColorSpace [AsRecorded]; 0 is BT709, not AsRecorded */
    uint32_t ISOSetting;       /* a PavISOSetting [AsShot]; 0 is refused */
    uint32_t ISO;              /* for kPavISO_Given, 100 to 102400 [800]; 0 is taken as 100 */
} tagPavDevParamV10;

typedef struct PavRect {
    uint32_t x, y, width, height;
} PavRect;

/*
 * What goes in and what comes out. Versions, defaults and the first three fields work as in
 * tagPavDevParamV10; a recordVersion of 0, with recordSize 0, reads the fields up to crop. Raw output
 * (outDataType TEV or PAVDecompressed) uses none of the fields from debayerSetting to lensSqueeze and
 * accepts 0 in each; for pictures the comments say what 0 does.
 */
typedef struct tagPavResParamV10 {
    int32_t  recordSize;       /* sizeof(tagPavResParamV10) */
    uint32_t recordVersion;    /* kPavResParamVersion4 */
    uint32_t recordKind;       /* a PavFormatId */
    uint32_t debayerSetting;   /* a PavDebayerSetting [HighQuality]; 0 is refused */
    uint32_t downscale;        /* a PavDownscale [None]; 0 is refused */
    PavRect  crop;             /* in image pixels; may be empty only with kPavDownscaleAreaMode [all 0] */
    uint32_t frameRendering;   /* a PavFrameRendering [Shared]; 0 is refused */
    uint32_t lensSqueeze;      /* a PavLensSqueeze [None, which is 0] */
    uint32_t inDataType;       /* a PavDataType [TEV]; 0 is refused */
    uint32_t inBufferType;     /* a PavBufferType [CPU]; 0 is refused */
    uint32_t outDataType;      /* a PavDataType [RGBLUTApplied]; 0 is refused */
    uint32_t outBufferType;    /* a PavBufferType [CPU]; 0 is refused */
    uint32_t decodeLevel;      /* a PavDecodeLevel [Full], 0 is refused; others need the standard chain and
                                  no downscale */
} tagPavResParamV10;

typedef struct PavGpuSystemInfo {
    uint32_t deviceCount;
    uint8_t  driverMajor;      /* the four versions are CUDA's, and 0 for OpenCL */
    uint8_t  driverMinor;      /* ten times the published minor number: 7.5 gives 7 and 50 */
    uint8_t  runtimeMajor;
    uint8_t  runtimeMinor;
} PavGpuSystemInfo;

/* Device k of a list is bit k of a gpuMask. */
typedef struct PavGpuInfo {
    char     name[256];
    uint32_t usable;           /* 1 when the device can develop */
    uint8_t  versionMajor;     /* CUDA compute capability, or OpenCL version */
    uint8_t  versionMinor;
    uint8_t  reserved[2];
    int32_t  programStatus;    /* OpenCL: 1 when the device programs were built for it; else 0 */
} PavGpuInfo;

typedef struct PavGpuInfoDS {
    char     name[256];
    uint32_t usable;
    uint32_t reserved;
} PavGpuInfoDS;

/*
 * The host's own OpenCL objects. The library fills each null member with the object it chose or made,
 * which stays valid until the next initialisation or PavTerminateSDK. Its queues appear in the array as
 * process references are created. The next initialisation may be given the record as it is, and then keeps
 * the context; after PavTerminateSDK, clear the members that the library filled.
 */
typedef struct tagPavOpenCLContext {
    struct _cl_platform_id*    platform;    /* cl_platform_id */
    struct _cl_device_id**     devices;     /* cl_device_id[deviceCount] */
    uint32_t                   deviceCount;
    struct _cl_context*        context;     /* cl_context */
    struct _cl_command_queue** queues;      /* cl_command_queue[deviceCount] */
} tagPavOpenCLContext;

typedef struct PavHeaderItem {
    uint32_t    kind;          /* a PavHeaderItemKind */
    uint32_t    reserved1;
    const void* data;
    uint32_t    size;
    uint32_t    reserved2;
} PavHeaderItem;

/* clang-format on */

/*
 * Called on a thread of the library when a job of PavGetImageAsync ends, with that call's arguments, the
 * bytes written and the job's result. The two records are the job's copies and live for the callback only.
 * The job's slot is free once the callback has returned; what it returns is ignored.
 *
 * The callbacks of one reference are not serialised: each job ends on a thread of its own, and two callbacks
 * may run at the same time. A callback may start the reference's next job with PavGetImageAsync (it gets
 * AsyncSlotsBusy while the reference is being reset or released), use other references, and call the
 * functions that take none, except the initialise and terminate functions and PavSetLUTsDirectory. Its own
 * reference's PavResetProcessRef and PavReleaseProcessRef return Internal there.
 */
typedef PavError (*PavAsyncCallback)(PavProcessRef ref, void* outBuffer, uint32_t outSize, uint32_t written,
                                     uint32_t bitsPerSample, uint32_t samplesPerPixel, uint32_t rowPitch,
                                     uint32_t SampleSequence, const void* inData, uint32_t inDataSize,
                                     tagPavDevParamV10* devParam, tagPavResParamV10* resParam,
                                     void** userData, const void* inHeaderBuffer, uint32_t inHeaderSize,
                                     PavError result);

/* ---- Life cycle -------------------------------------------------------------------------------------- */

/*
 * Loads the decoder library and the LUTs that lie beside this library, builds the tone curves and looks for
 * GPUs. Calling it again only repeats the search for GPUs and for the tuning library. When OpenCL is asked
 * for but offers no device, it succeeds all the same and leaves a sentence that says why, and so it does
 * when the search for GPUs fails, which then offers none.
 * Errors: Internal (no decoder library, or a damaged LUT file, which the sentence names).
 */
PAV_API PavError PavInitializeSDK(void);

/* As PavInitializeSDK, for the CPU and OpenCL only, in the host's OpenCL objects. `context` may be null. */
PAV_API PavError PavInitializeSDKWithOpenCL(tagPavOpenCLContext* context);

/*
 * As PavInitializeSDK, for kPavDevice_CPU alone or ORed with one of CUDA, OpenCL and Intel. `context` may be
 * null. Errors: also InvalidParameter (any other mask).
 */
PAV_API PavError PavInitializeSDKWithDevice(uint32_t deviceMask, tagPavOpenCLContext* context);

/*
 * Frees what initialisation made. Release every process reference first: while one lives, its frames and jobs
 * still use what initialisation made, so nothing is freed. Initialisation and termination that overlap each
 * other run one after the other. The library may then be unloaded; on Windows its code stays mapped, for the
 * next load, until the process ends.
 * Errors: NotSupported (a process reference lives).
 */
PAV_API PavError PavTerminateSDK(void);

/*
 * Reads the 3D LUTs anew from the folder "OrsanLUTs" inside `directory`; null means beside the library.
 * `flag` is a PavPathBase. A LUT whose file is missing keeps its contents, and one whose file is damaged
 * becomes unavailable. GPU references keep the LUTs they were created with. Call it after initialisation,
 * which reads the LUTs beside the library over any others.
 * Errors: Internal (a damaged file).
 */
PAV_API PavError PavSetLUTsDirectory(const char* directory, uint32_t flag);

/*
 * Copies the sentence of the latest failure that left one, from whichever thread. 1024 bytes always suffice.
 * Errors: NullPointer, BufferTooSmall (nothing is copied).
 */
PAV_API PavError PavGetLastError(char* buffer, int32_t size);

/* ---- Process references ------------------------------------------------------------------------------ */

/*
 * Makes a reference with one context for the CPU, or one for each GPU in `gpuMask`. `useDevice` is a
 * PavDevice, `processType` a PavProcessType and `sizeClass` a PavSizeClass; `cpuBit` has no effect on
 * development. On failure *ref is null; a null `ref` is refused with InvalidParameter.
 * Errors: InvalidParameter, DeviceNotAvailable, NoDevice, NotSupported, GpuCallFailed.
 */
PAV_API PavError PavCreateProcessRef(PavProcessRef* ref, uint32_t cpuBit, uint32_t useDevice,
                                     uint32_t gpuMask, uint32_t processType, uint32_t sizeClass);

/*
 * Waits for the reference's jobs and their callbacks, drops every queued frame and keeps the buffers.
 * Errors: NullPointer; Internal when called from one of its own callbacks, and nothing is dropped.
 */
PAV_API PavError PavResetProcessRef(PavProcessRef ref);

/*
 * Waits for the reference's jobs and their callbacks, then frees it.
 * Errors: NullPointer; Internal when called from one of its own callbacks, and nothing is freed.
 */
PAV_API PavError PavReleaseProcessRef(PavProcessRef ref);

/* ---- Frames ------------------------------------------------------------------------------------------ */

/*
 * Decompresses and develops one frame.
 *
 * The input is a whole single-frame file, with inHeaderSize 0, or a frame's data with its header apart.
 * RGBDebayered input comes with the 65,536 bytes of a single-frame header apart, and is what such output is
 * for the same crop, unscaled: packed rows of 16-bit R, G, B, of which the top 10 bits count. Of a frame that
 * is stored at half its height, it may have all rows or only the even ones; `inDataSize` tells which. It
 * always takes the standard chain, which corrects the distortion again if the header asks for that.
 *
 * Developed rows lie `rowPitch` bytes apart, or packed when the pitch is smaller than a row; rows in GPU
 * memory are always packed. Raw output ignores the four layout arguments and goes to host memory only.
 * *written receives the bytes of the frame. When `outSize` is less, the call returns OutOfMemory with the
 * needed size in *written and leaves the output untouched: the memory given for the frame is too small for
 * it (BufferTooSmall is for texts and header packs). A picture's size is known before any work on its
 * pixels, and so is told before the decoder finds a frame damaged; raw samples' only once the decoder has
 * run. Either is told only for a request that passes every check of its parameters and its frame: a refused
 * request reports its refusal. Frames still in the queue are dropped.
 *
 * `ref`, `outBuffer`, `written` and `inData` must not be null, not even to ask for the size: a short buffer,
 * of any non-null address and an `outSize` of 0, asks for it. `inHeaderBuffer` may be null when
 * `inHeaderSize` is 0. `devParam` may be null; a null `resParam` is always refused, as Pointers above says.
 *
 * The bytes of the output, for a picture of w x h pixels, as PavGetOutImageSize gives it: h rows, each
 * max(row, rowPitch) bytes in host memory and `row` bytes in GPU memory, where row is
 *
 *     bitsPerSample x samplesPerPixel    8 x 3    8 x 4    10 x 3    16 x 3    16 x 4
 *     row                                3w       4w       4w        6w        8w
 *     12 x 3: 9w / 2 rounded down, then up to a multiple of 4
 *
 * for RGBDebayered output as for pictures. kPavSequence_AcesHalfPlanar takes no pitch: a rowPitch above its
 * row is refused with InvalidParameter. Raw samples come as a mosaic of W x H samples, the
 * size that PavGetOutImageSize gives for raw output at the decode level, also where H is odd.
 * PAVDecompressed output is 2 x W x H bytes. TEV output is packed at the frame's recorded depth: with
 * n = (W + p) x H samples, where p is 4 for 10-bit mosaics 2072 or 4112 wide, 2 for 10-bit ones 4120 wide and
 * 0 otherwise, it is 4 x ceil(n / 3) bytes for 10 bits, ceil(3n / 2) for 12 bits and 2n for 16 bits. The
 * padding samples are 0.
 * Errors: NullPointer, InvalidParameter, NotSupported, TableNotLoaded, Internal.
 */
PAV_API PavError PavGetImage(PavProcessRef ref, void* outBuffer, uint32_t outSize, uint32_t* written,
                             uint32_t bitsPerSample, uint32_t samplesPerPixel, uint32_t rowPitch,
                             uint32_t SampleSequence, const void* inData, uint32_t inDataSize,
                             const tagPavDevParamV10* devParam, const tagPavResParamV10* resParam,
                             const void* inHeaderBuffer, uint32_t inHeaderSize);

/*
 * Decompresses one frame (PAVCompressed to PAVDecompressed) on a thread of the library; three jobs can run
 * at once. The records are copied; the data, the header, the output and *written must live until the
 * callback is called. The errors of PavGetImage arrive there, a null `outBuffer`, `written` or `inData`
 * among them. `userData` may be anything, null too: the library hands it to the callback and neither reads
 * nor writes through it, so it need live only as long as the callback uses it. PavResetProcessRef and
 * PavReleaseProcessRef wait for every job of the reference and its callback. Without a callback this is
 * PavGetImage.
 * Errors: InvalidParameter (other data types), Internal (null reference), AsyncSlotsBusy.
 */
PAV_API PavError PavGetImageAsync(PavProcessRef ref, void* outBuffer, uint32_t outSize, uint32_t* written,
                                  uint32_t bitsPerSample, uint32_t samplesPerPixel, uint32_t rowPitch,
                                  uint32_t SampleSequence, const void* inData, uint32_t inDataSize,
                                  const tagPavDevParamV10* devParam, const tagPavResParamV10* resParam,
                                  void** userData, const void* inHeaderBuffer, uint32_t inHeaderSize,
                                  PavAsyncCallback callback);

/*
 * Advances the queue by one step and puts a frame into it; null `inData` only advances, which drains the
 * queue. `inHeaderBuffer` may be null when `inHeaderSize` is 0. Follow every call, also a failed one, with
 * one PavDequeueImage: a frame that has reached the end of the queue is dropped by the next step. A frame
 * that is refused here never enters the queue. Both buffers must be host memory. While frames are pending,
 * the queue keeps the frameRendering that it started with.
 *
 * The header and the records are read during the call. A reference that can decompress also copies the
 * data; with any other, `inData` must live until PavDequeueImage has returned that frame.
 * Errors: those of PavGetImage.
 */
PAV_API PavError PavEnqueueImage(PavProcessRef ref, uint32_t bitsPerSample, uint32_t samplesPerPixel,
                                 uint32_t rowPitch, uint32_t SampleSequence, const void* inData,
                                 uint32_t inDataSize, const tagPavDevParamV10* devParam,
                                 const tagPavResParamV10* resParam, uint64_t frameTag,
                                 const void* inHeaderBuffer, uint32_t inHeaderSize);

/*
 * Writes the frame at the end of the queue to `outBuffer` and its tag to *frameTag, which may be null. The
 * first frame arrives after as many steps as PavGetSdkInfoWithDevice gives as depth, times the number of
 * devices when they take turns. A frame that fails is consumed by the call that reports its error. The
 * library writes to `outBuffer`, *written and *frameTag only during the call. `written` must not be null,
 * nor `outBuffer` when a frame is due; the output sizes are those of PavGetImage.
 * Errors: FrameNotReady, QueueEmpty, InvalidParameter (a null reference, or one of several devices before its
 * first step), and those of PavGetImage.
 */
PAV_API PavError PavDequeueImage(PavProcessRef ref, void* outBuffer, uint32_t outSize, uint32_t* written,
                                 uint64_t* frameTag);

/*
 * Prepares an OpenCL reference for PavGetImageWithGpuMemory from a frame's header, and gives the size that
 * the output buffer needs.
 * Errors: NullPointer, InvalidParameter (also for a reference of another kind), NotSupported.
 */
PAV_API PavError PavPreProcessForGetImageWithGpuMemory(PavProcessRef ref, uint32_t bitsPerSample,
                                                       uint32_t samplesPerPixel, uint32_t rowPitch,
                                                       uint32_t SampleSequence, const void* inHeaderBuffer,
                                                       uint32_t inHeaderSize,
                                                       const tagPavDevParamV10* devParam,
                                                       const tagPavResParamV10* resParam, uint32_t* outSize);

/*
 * Develops the uncompressed frame in the cl_mem `inBuffer` into the cl_mem `outBuffer`, as last prepared.
 * Errors: NullPointer, InvalidParameter, FrameNotReady (nothing is prepared), Internal.
 */
PAV_API PavError PavGetImageWithGpuMemory(PavProcessRef ref, void* outBuffer, uint32_t outSize,
                                          uint32_t* written, void* inBuffer, uint32_t inDataSize);

/* ---- Questions about a frame ------------------------------------------------------------------------- */

/*
 * Tells a single-frame file from a movie-frame header: a PavFormatId. A single-frame file is recognised only
 * at the sizes that packed frames have. Errors: NullPointer, InvalidParameter.
 */
PAV_API PavError PavGetFormatId(const void* buffer, uint32_t size, uint32_t* formatId);

/*
 * Writes the one item that `infoCode` names to `output`, in the width given with PavInfoCode. `buffer` is a
 * single-frame file, its first 65536 bytes, or a movie-frame header; for the display names it is not read
 * and may be null. An unknown code writes nothing. A null `output` is refused with InvalidParameter.
 * Errors: InvalidParameter (also when the frame lacks the item), NotSupported (no ACES transform),
 * GpuCallFailed.
 */
PAV_API PavError PavGetImageInfo(uint32_t formatId, const void* buffer, uint32_t size, uint32_t infoCode,
                                 void* output);

/*
 * The size of the output that `resParam` would give for a frame, in pixels for a picture and in samples for
 * raw output; PavGetImage gives the bytes. The header may be null: a picture's crop is then taken as it
 * stands, and raw output is refused. A request whose chain, scale, decode level, frame rendering, lens
 * squeeze, crop, buffer types or data types PavGetImage refuses on every reference is refused here with the
 * same error and text; an unknown `outDataType` has a text of its own. What depends on the reference is left
 * to PavGetImage: a data type that its process type does not take, a buffer of another device or in host
 * memory for kPavProcessType_GpuMemory, and RGBDebayered data on an integrated device.
 * Errors: NullPointer, InvalidParameter.
 */
PAV_API PavError PavGetOutImageSize(const tagPavResParamV10* resParam, uint32_t* width, uint32_t* height,
                                    const void* inHeaderBuffer, uint32_t inHeaderSize);

/*
 * Joins a movie's sample entry, its uuid box and, when given, a frame's timed metadata into a movie-frame
 * header. *written receives the size needed, also when `outSize` is less; a null `outBuffer` with an
 * `outSize` of 0 asks for the size alone.
 * Errors: NullPointer, BufferTooSmall, InvalidParameter (one of the two boxes is missing).
 */
PAV_API PavError PavCreateHeaderPack(const PavHeaderItem* items, int32_t count, void* outBuffer,
                                     int32_t outSize, uint32_t* written);

/*
 * The gains R, G1, G2, B (1024 is 1.0) of the last frame, when it was developed with kPavWB_Measured at a
 * point or with kPavWB_Gains. In the queue, that is the frame which the first device was given last.
 * Errors: InvalidParameter (null), NoFrameInfo (the gains are set to 0).
 */
PAV_API PavError PavGetWBGain(PavProcessRef ref, uint32_t gains[4]);

/*
 * The PavAcesIDT of the last frame, when it was developed to ACES, and the transform's name. `name` may be
 * null; 64 bytes suffice. Errors: InvalidParameter (null), NoFrameInfo.
 */
PAV_API PavError PavGetAcesIDT(PavProcessRef ref, uint32_t* illuminant, char* name);

/*
 * The gamut in which the last frame was recorded. `name` may be null; 13 bytes suffice. Only the first three
 * gamuts have one. Errors: InvalidParameter (null), NoFrameInfo.
 */
PAV_API PavError PavGetColorSpace(PavProcessRef ref, PavColorSpace* colorSpace, char* name);

/* ---- Questions about the library and the machine ------------------------------------------------------ */

/* PavGetSdkInfoWithDevice for a GPU reference that only develops. */
PAV_API PavError PavGetSdkInfo(uint16_t* version, uint32_t* depth, uint32_t* code);

/*
 * The library's version (major << 8 | minor), the depth of the queue of a reference of this kind and type,
 * and the kind's PavDeviceCode. Any pointer may be null. Never fails.
 */
PAV_API PavError PavGetSdkInfoWithDevice(uint16_t* version, uint32_t* depth, uint32_t* code,
                                         int32_t deviceKind, uint32_t processType);

/* How many GPUs initialisation found. Either pointer may be null. Never fails. */
PAV_API PavError PavGetGpuSystemInfo(PavGpuSystemInfo* cuda, PavGpuSystemInfo* openCL);

/* The same for one kind; any kind but CUDA and OpenCL leaves *info as it is. Errors: NullPointer. */
PAV_API PavError PavGetGpuSystemInfoWithDevice(PavGpuSystemInfo* info, int32_t deviceKind);

/* The GPUs found. Each array holds deviceCount records or is null. Never fails. */
PAV_API PavError PavGetGpuInfoList(PavGpuInfo* cuda, PavGpuInfo* openCL);

/*
 * The same for one kind; a null `list` returns at once, with no error. Errors: InvalidParameter (the CPU),
 * NotSupported (Intel, Metal, reserved).
 */
PAV_API PavError PavGetGpuInfoListWithDevice(PavGpuInfo* list, int32_t deviceKind);

/* As PavGetGpuInfoListWithDevice, with the shorter record. */
PAV_API PavError PavGetGpuInfoListWithDeviceDS(PavGpuInfoDS* list, int32_t deviceKind);

/* ---- Memory ------------------------------------------------------------------------------------------ */

/*
 * Host memory suited to a device kind: page-locked for CUDA when there is exactly one device. The host owns
 * it until PavDeallocate. Errors: NullPointer, InvalidParameter, NotSupported.
 */
PAV_API PavError PavAllocate(void** buffer, int32_t size, int32_t deviceKind);

/* Frees what PavAllocate gave for the same kind. Errors: NullPointer, InvalidParameter, NotSupported. */
PAV_API PavError PavDeallocate(void* buffer, int32_t deviceKind);

/*
 * A buffer on one device of a reference: `bufferType` must match its kind, and `deviceBit` is that device's
 * bit of the gpuMask, or 0 for the CPU. The host owns it until PavDeviceDeallocate.
 * Errors: NullPointer, InvalidParameter, NoDevice.
 */
PAV_API PavError PavDeviceAllocate(PavProcessRef ref, void** buffer, uint32_t size, int32_t bufferType,
                                   uint32_t deviceBit);

/* Frees what PavDeviceAllocate gave, before the reference is released. Errors: NullPointer. */
PAV_API PavError PavDeviceDeallocate(PavProcessRef ref, void* buffer);

/* ---- Reserved ---------------------------------------------------------------------------------------- */

/* Always NotImplemented. */
PAV_API PavError PavReadProcessInfo(const char* path, tagPavDevParamV10* devParam,
                                    tagPavResParamV10* resParam);
PAV_API PavError PavWriteProcessInfo(const char* path, const tagPavDevParamV10* devParam,
                                     const tagPavResParamV10* resParam);

/* Always NotSupported. */
PAV_API PavError PavAllocateD3DSurfacesForIntel(void);
PAV_API PavError PavCleanupDeviceHandleForIntel(void);
PAV_API PavError PavCreateDeviceHandleForIntel(void);
PAV_API PavError PavDeallocateD3DSurfacesForIntel(void);
PAV_API PavError PavSetDeviceHandleForIntel(void);
PAV_API PavError PavSetImageParamForIntel(void);

#ifdef __cplusplus
}
#endif

#undef PAV_ENUM

#endif
