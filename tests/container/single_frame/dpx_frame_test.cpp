/*
 * Opens DPX files from memory and checks headers, image data and timecode. The samples come from
 * disk, the others are built byte by byte. The stream reads the caller's bytes in place, so these
 * must outlive the frame. Image offsets count from the start of the image data, and a negative one
 * reaches back into the headers.
 */
#include "container/single_frame/dpx_frame.h"

#include <fstream>
#include <iterator>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "support/single_frame_writer.h"

namespace pav {
namespace {

using test::Bytes;

PavDPXFrame Open(const Bytes& file) {
    PavDPXFrame frame;
    EXPECT_TRUE(frame.Open(std::make_shared<CUMemoryStream>(file.data(), file.size())));
    return frame;
}

Bytes ImageData(const PavDPXFrame& frame, int64_t offset, size_t count) {
    Bytes bytes(count);
    uint64_t counted = 0;
    // A read that fails gives no bytes; one that runs past the end gives those that were there.
    bytes.resize(frame.ReadImageData(bytes, offset, &counted) ? counted : 0);
    return bytes;
}

TEST(DpxFrame, ReadsFilesThatFfmpegWrote) {
    const struct {
        std::string format;
        uint8_t depth;
        size_t bytesPerPixel;
        Bytes redPixel;
    } cases[] = {
        {"gbrp10be", 10, 4, {0xFF, 0xC0, 0, 0}},
        {"gbrp10le", 10, 4, {0, 0, 0xC0, 0xFF}},
        {"rgb48be", 16, 6, {0xFF, 0xFF, 0, 0, 0, 0}},
        {"rgb48le", 16, 6, {0xFF, 0xFF, 0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.format);
        std::ifstream in(PAV_DPX_SAMPLE_DIR "/" + c.format + ".dpx", std::ios::binary);
        const Bytes file(std::istreambuf_iterator<char>(in), {});
        const PavDPXFrame frame = Open(file);
        const auto fileInfo = frame.GetFileInfo();
        const auto image = frame.GetImageInfo();
        ASSERT_TRUE(fileInfo && image);

        // The first byte tells the order: "SDPX" is big-endian, "XPDS" little-endian.
        EXPECT_EQ(file[0], c.format.ends_with("be") ? 'S' : 'X');
        EXPECT_EQ(image->pixelsPerLine, 48u);
        EXPECT_EQ(image->linesPerElement, 20u);
        EXPECT_EQ(image->elements[0].bitDepth, c.depth);
        EXPECT_EQ(fileInfo->fileSize, file.size());
        // The pixels end the file: at four bytes each, 48 * 20 of them start 3840 bytes before its
        // end.
        EXPECT_EQ(fileInfo->imageDataOffset, file.size() - c.bytesPerPixel * 48 * 20);
        EXPECT_EQ(ImageData(frame, 0, c.bytesPerPixel), c.redPixel);
    }
}

TEST(DpxFrame, ReadsImageDataFromTheCallersBuffer) {
    Bytes file = test::WriteSingleFrameFile({}, Bytes{1, 2, 3, 4});
    const PavDPXFrame frame = Open(file);
    // Changed after opening, and seen by the next read, since the frame holds no copy of the
    // pixels.
    file.back() = 5;
    EXPECT_EQ(ImageData(frame, 0, 2), (Bytes{1, 2}));
    EXPECT_EQ(ImageData(frame, 2, 8), (Bytes{3, 5}));
    EXPECT_EQ(ImageData(frame, 4, 1), Bytes{});
    // The image data starts at 65536, so this offset is the first byte of the file and one less
    // lies before it.
    EXPECT_EQ(ImageData(frame, -65536, 2), (Bytes{'S', 'D'}));
    EXPECT_EQ(ImageData(frame, -65537, 2), Bytes{});
    // Adding the start of the image data to this offset would overflow 64 bits.
    EXPECT_EQ(ImageData(frame, std::numeric_limits<int64_t>::max(), 2), Bytes{});
}

TEST(DpxFrame, TakesTheTimecodeFromTheLowByteUpInBothOrders) {
    for (const std::endian order : {std::endian::big, std::endian::little}) {
        test::ByteWriter out(order);
        // The low byte 0x69 is frame 29 with the drop-frame flag 0x40; seconds, minutes and hours
        // follow upwards. The user bits start at the low byte too, so 0x04030201 gives 1, 2, 3, 4.
        const Bytes file = out.U32(0x53445058).At(1920).U32(0x12345669).U32(0x04030201).At(2048).Done();
        const auto code = Open(file).GetTimecode();
        ASSERT_TRUE(code);
        EXPECT_EQ((std::array{code->hours, code->minutes, code->seconds, code->frames}),
                  (std::array<uint16_t, 4>{12, 34, 56, 29}));
        EXPECT_TRUE(code->dropFrame);
        EXPECT_EQ(code->userBits, (PavSMPTE12MTimecode::Bytes{1, 2, 3, 4}));
    }
}

TEST(DpxFrame, KeepsAStreamWithAnUnknownMagic) {
    const Bytes file = {'R', 'I', 'F', 'F'};
    PavDPXFrame frame;
    // Opening fails, but the stream stays attached and plain reads from the file's start go on
    // working.
    EXPECT_FALSE(frame.Open(std::make_shared<CUMemoryStream>(file.data(), file.size())));
    Bytes found(4);
    EXPECT_TRUE(frame.Read(found, 0));
    EXPECT_EQ(found, file);
}

}  // namespace
}  // namespace pav
