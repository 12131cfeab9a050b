/* Develops a compressed movie frame to BT.709 and writes the picture as a PPM. */
#include <PavSdk.h>
#include <stdio.h>
#include <stdlib.h>

/* Ends the program when `ok` is zero, so the steps in main can follow each other without error
   paths. The text buffer starts empty in case the library has nothing to report. */
static void Require(int ok, const char* what) {
    char why[1024] = "";
    if (ok) return;
    PavGetLastError(why, sizeof why);
    fprintf(stderr, "cannot %s. %s\n", what, why);
    exit(EXIT_FAILURE);
}

/* Finds the size by seeking to the end, then rewinds and reads everything as one block. The caller
   owns the returned buffer. */
static void* Load(const char* path, uint32_t* size) {
    FILE* file = fopen(path, "rb");
    Require(file && fseek(file, 0, SEEK_END) == 0, "open the frame");
    *size = (uint32_t)ftell(file);
    void* bytes = malloc(*size);
    Require(bytes && fseek(file, 0, SEEK_SET) == 0 && fread(bytes, *size, 1, file) == 1, "read the frame");
    fclose(file);
    return bytes;
}

int main(int argc, char** argv) {
    Require(argc == 4, "run without <header file> <data file> <picture.ppm>");
    uint32_t headerSize = 0, dataSize = 0;
    void* header = Load(argv[1], &headerSize);
    void* data = Load(argv[2], &dataSize);

    /* Every function of the library returns 0 on success. */
    PavProcessRef ref = NULL;
    /* Both must be 16-bit variables, since the library writes values of that width through the
       pointers. */
    uint16_t width = 0, height = 0;
    /* Initialisation has to come before the reference is created. */
    Require(!PavInitializeSDK(), "initialise");
    Require(!PavCreateProcessRef(&ref, 1, kPavDevice_CPU, 0, kPavProcessType_DecompressAndDevelop, 0),
            "make a process reference");
    Require(!PavGetImageInfo(kPavFormat_MovieFrame, header, headerSize, kPavInfo_ImageWidth, &width) &&
                !PavGetImageInfo(kPavFormat_MovieFrame, header, headerSize, kPavInfo_ImageHeight, &height),
            "read the metadata");

    /* Fields left out are zero. Size, version and kind tell the library how to read the record. */
    tagPavDevParamV10 dev = {.recordSize = sizeof dev,
                             .recordVersion = kPavDevParamVersion4,
                             .recordKind = kPavFormat_MovieFrame,
                             .WBSetting = kPavWB_AsShot,
                             .ISOSetting = kPavISO_AsShot,
                             .outGamma = kPavGamma_BT709,
                             .outColorSpace = kPavColorSpace_BT709};
    tagPavResParamV10 res = {.recordSize = sizeof res,
                             .recordVersion = kPavResParamVersion4,
                             .recordKind = kPavFormat_MovieFrame,
                             .debayerSetting = kPavDebayer_HighQuality,
                             .downscale = kPavDownscaleNone,
                             .crop = {0, 0, width, height},
                             .frameRendering = kPavFrameRendering_SingleDevice,
                             .inDataType = kPavDataType_PAVCompressed,
                             .inBufferType = kPavBufferType_CPU,
                             .outDataType = kPavDataType_RGBLUTApplied,
                             .outBufferType = kPavBufferType_CPU,
                             .decodeLevel = kPavDecodeLevel_Full};
    /* Three bytes per pixel: 1920 x 1080 needs 6,220,800. The unsigned 3 keeps the arithmetic out
       of signed int. */
    uint32_t bytes = 3u * width * height;
    void* rgb = malloc(bytes);
    /* `bytes` goes in twice, by value as the room in the buffer and by address to receive the
       count written, which fwrite uses below. */
    Require(!PavGetImage(ref, rgb, bytes, &bytes, 8, 3, 0, kPavSequence_RGB, data, dataSize, &dev, &res,
                         header, headerSize),
            "develop");
    /* The reference goes before the library does. The picture lies in the program's own memory and
       remains usable. */
    PavReleaseProcessRef(ref);
    PavTerminateSDK();

    FILE* out = fopen(argv[3], "wb");
    Require(out && fprintf(out, "P6 %d %d 255\n", width, height) > 0, "create the picture");
    /* Closing can fail when buffered data is flushed, so its result counts as part of writing. */
    Require(fwrite(rgb, bytes, 1, out) == 1 && fclose(out) == 0, "write the picture");
    free(rgb);
    free(data);
    free(header);
    return EXIT_SUCCESS;
}
