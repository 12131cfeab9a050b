/*
 * Decompresses a movie frame on a thread of the library, which reports to a callback, then develops the raw
 * samples and writes the picture as a PPM.
 */
#include "example_host.h"

/* What the callback hands back. The library passes the pointer through and never reads it. */
typedef struct Job {
    PavError result;
    uint32_t written;
} Job;

/* Runs on a thread of the library. */
static PavError Done(PavProcessRef ref, void* outBuffer, uint32_t outSize, uint32_t written,
                     uint32_t bitsPerSample, uint32_t samplesPerPixel, uint32_t rowPitch,
                     uint32_t SampleSequence, const void* inData, uint32_t inDataSize,
                     tagPavDevParamV10* devParam, tagPavResParamV10* resParam, void** userData,
                     const void* inHeaderBuffer, uint32_t inHeaderSize, PavError result) {
    (void)ref, (void)outBuffer, (void)outSize, (void)bitsPerSample, (void)samplesPerPixel, (void)rowPitch;
    (void)SampleSequence, (void)inData, (void)inDataSize, (void)devParam, (void)resParam;
    (void)inHeaderBuffer, (void)inHeaderSize;
    Job* job = (Job*)userData;
    job->result = result;
    job->written = written;
    return kPavError_None;
}

int main(int argc, char** argv) {
    Require(argc == 4, "run without <header file> <data file> <picture.ppm>");
    PavProcessRef ref = StartLibrary();
    Frame frame = LoadFrame(argv[1], argv[2]);
    const tagPavDevParamV10 dev = DevelopToBT709();
    tagPavResParamV10 res = WholeFrame(&frame, kPavDataType_PAVCompressed, kPavDataType_PAVDecompressed);

    /* Raw samples are 16 bits each, in a mosaic of the size that PavGetOutImageSize gives for raw output. */
    uint32_t rawWidth = 0, rawHeight = 0;
    Require(!PavGetOutImageSize(&res, &rawWidth, &rawHeight, frame.header, frame.headerSize),
            "measure the raw frame");
    const uint32_t rawSize = 2u * rawWidth * rawHeight;
    void* raw = malloc(rawSize);
    Require(raw != NULL, "allocate the raw frame");

    /* The records are copied; the data, the header, the output, `written` and the Job must live until the
       callback has returned. PavResetProcessRef waits for every job of the reference and its callback. */
    Job job = {kPavError_Internal, 0};
    uint32_t written = 0;
    Require(!PavGetImageAsync(ref, raw, rawSize, &written, 0, 0, 0, 0, frame.data, frame.dataSize, &dev, &res,
                              (void**)&job, frame.header, frame.headerSize, Done),
            "start the decompression");
    Require(!PavResetProcessRef(ref), "wait for the decompression");
    Require(job.result == kPavError_None && job.written == rawSize, "decompress");

    /* The same reference develops the raw samples. */
    res.inDataType = kPavDataType_PAVDecompressed;
    res.outDataType = kPavDataType_RGBLUTApplied;
    uint32_t bytes = 3u * frame.width * frame.height;
    void* rgb = malloc(bytes);
    Require(rgb && !PavGetImage(ref, rgb, bytes, &bytes, 8, 3, 0, kPavSequence_RGB, raw, job.written, &dev,
                                &res, frame.header, frame.headerSize),
            "develop");
    PavReleaseProcessRef(ref);
    PavTerminateSDK();

    WritePpm(argv[3], rgb, &frame);
    free(rgb);
    free(raw);
    FreeFrame(&frame);
    return EXIT_SUCCESS;
}
