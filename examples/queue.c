/*
 * Pipes copies of one compressed movie frame through the queue, which decompresses later frames while it
 * develops earlier ones, and writes the last picture as a PPM.
 */
#include "example_host.h"

int main(int argc, char** argv) {
    Require(argc == 5, "run without <header file> <data file> <frame count> <picture.ppm>");
    PavProcessRef ref = StartLibrary();
    Frame frame = LoadFrame(argv[1], argv[2]);
    const uint64_t frameCount = strtoul(argv[3], NULL, 10);
    const tagPavDevParamV10 dev = DevelopToBT709();
    const tagPavResParamV10 res = WholeFrame(&frame, kPavDataType_PAVCompressed, kPavDataType_RGBLUTApplied);
    const uint32_t pictureSize = 3u * frame.width * frame.height;
    void* picture = malloc(pictureSize);
    Require(picture != NULL, "allocate the picture");

    /* A step is one enqueue and one dequeue. A reference that decompresses copies the data during the
       enqueue, so one buffer could hold each frame in turn. Null data drains the queue. */
    uint64_t delivered = 0;
    for (uint64_t step = 0;; ++step) {
        const int more = step < frameCount;
        PavError result = PavEnqueueImage(ref, 8, 3, 0, kPavSequence_RGB, more ? frame.data : NULL,
                                          frame.dataSize, &dev, &res, step, frame.header, frame.headerSize);
        Require(result == kPavError_None, "enqueue a frame");

        uint32_t written = 0;
        uint64_t tag = 0;
        result = PavDequeueImage(ref, picture, pictureSize, &written, &tag);
        if (result == kPavError_None) {
            Require(tag == delivered++ && written == pictureSize, "get the frames in order");
        } else if (result == kPavError_QueueEmpty) {
            if (!more) break;
        } else {
            Require(result == kPavError_FrameNotReady, "develop a frame");
        }
    }
    Require(delivered == frameCount, "get every frame");
    PavReleaseProcessRef(ref);
    PavTerminateSDK();

    WritePpm(argv[4], picture, &frame);
    free(picture);
    FreeFrame(&frame);
    return EXIT_SUCCESS;
}
