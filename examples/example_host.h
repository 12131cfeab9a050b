/*
 * What examples/queue.c and examples/async.c share: a CPU reference, a compressed movie frame from two files,
 * the records that develop it whole to BT.709, and the PPM they write. examples/minimal.c shows the same in
 * one piece.
 */
#ifndef PAV_EXAMPLE_HOST_H
#define PAV_EXAMPLE_HOST_H

#include <PavSdk.h>
#include <stdio.h>
#include <stdlib.h>

/* Owns both buffers, which come from Load and go back through FreeFrame. Width and height are 16
   bits wide because PavGetImageInfo stores them straight through their addresses. */
typedef struct Frame {
    void* header;
    uint32_t headerSize;
    void* data;
    uint32_t dataSize;
    uint16_t width, height;
} Frame;

/* Passes when `ok` is non-zero, so library results, which are 0 on success, are negated by the
   caller. On failure it ends the program, which is why callers go on without checks or cleanup of
   their own. */
static void Require(int ok, const char* what) {
    char why[1024] = "";
    if (ok) return;
    PavGetLastError(why, sizeof why);
    fprintf(stderr, "cannot %s. %s\n", what, why);
    exit(EXIT_FAILURE);
}

/* Reads a whole file into a buffer that the caller frees. The size comes from seeking to the end,
   so the file must be seekable. */
static void* Load(const char* path, uint32_t* size) {
    FILE* file = fopen(path, "rb");
    Require(file && fseek(file, 0, SEEK_END) == 0, "open a file");
    *size = (uint32_t)ftell(file);
    void* bytes = malloc(*size);
    /* fread is asked for one block of the full size, so a short read returns 0. An empty file ends
       the program here too, as a block of no bytes also returns 0. */
    Require(bytes && fseek(file, 0, SEEK_SET) == 0 && fread(bytes, *size, 1, file) == 1, "read a file");
    fclose(file);
    return bytes;
}

/* Initialises the library, and makes a reference that decompresses and develops on the CPU. */
static PavProcessRef StartLibrary(void) {
    /* The library is initialised before the reference is made. The caller undoes both in reverse:
       PavReleaseProcessRef, then PavTerminateSDK. */
    PavProcessRef ref = NULL;
    Require(!PavInitializeSDK(), "initialise");
    Require(!PavCreateProcessRef(&ref, 1, kPavDevice_CPU, 0, kPavProcessType_DecompressAndDevelop, 0),
            "make a process reference");
    return ref;
}

static Frame LoadFrame(const char* headerPath, const char* dataPath) {
    Frame frame;
    frame.header = Load(headerPath, &frame.headerSize);
    frame.data = Load(dataPath, &frame.dataSize);
    /* The size is read from the header file alone; the data file is not consulted. */
    Require(!PavGetImageInfo(kPavFormat_MovieFrame, frame.header, frame.headerSize, kPavInfo_ImageWidth,
                             &frame.width) &&
                !PavGetImageInfo(kPavFormat_MovieFrame, frame.header, frame.headerSize, kPavInfo_ImageHeight,
                                 &frame.height),
            "read the metadata");
    return frame;
}

static void FreeFrame(Frame* frame) {
    free(frame->data);
    free(frame->header);
}

static tagPavDevParamV10 DevelopToBT709(void) {
    /* Taking sizeof of the record inside its own initialiser is valid, as only its type is used.
       Fields not named become zero. */
    const tagPavDevParamV10 dev = {.recordSize = sizeof dev,
                                   .recordVersion = kPavDevParamVersion4,
                                   .recordKind = kPavFormat_MovieFrame,
                                   .WBSetting = kPavWB_AsShot,
                                   .ISOSetting = kPavISO_AsShot,
                                   .outGamma = kPavGamma_BT709,
                                   .outColorSpace = kPavColorSpace_BT709};
    return dev;
}

/* The whole frame, unscaled, from and to host memory. */
static tagPavResParamV10 WholeFrame(const Frame* frame, uint32_t inDataType, uint32_t outDataType) {
    /* The two data types decide which stages run: compressed to decompressed stops at raw samples,
       compressed to RGB develops as well. */
    const tagPavResParamV10 res = {.recordSize = sizeof res,
                                   .recordVersion = kPavResParamVersion4,
                                   .recordKind = kPavFormat_MovieFrame,
                                   .debayerSetting = kPavDebayer_HighQuality,
                                   .downscale = kPavDownscaleNone,
                                   .crop = {0, 0, frame->width, frame->height},
                                   .frameRendering = kPavFrameRendering_SingleDevice,
                                   .inDataType = inDataType,
                                   .inBufferType = kPavBufferType_CPU,
                                   .outDataType = outDataType,
                                   .outBufferType = kPavBufferType_CPU,
                                   .decodeLevel = kPavDecodeLevel_Full};
    return res;
}

/* An 8-bit RGB picture of the frame's size. */
static void WritePpm(const char* path, const void* rgb, const Frame* frame) {
    /* Binary mode matters on Windows, where text mode would expand each byte of value 10 in the
       pixels. The single newline after 255 ends the PPM header, and pixels follow directly. */
    FILE* out = fopen(path, "wb");
    Require(out && fprintf(out, "P6 %d %d 255\n", frame->width, frame->height) > 0, "create the picture");
    /* fclose is checked as well, because buffered bytes may fail to reach the disk only then. */
    Require(fwrite(rgb, 3u * frame->width * frame->height, 1, out) == 1 && fclose(out) == 0,
            "write the picture");
}

#endif
