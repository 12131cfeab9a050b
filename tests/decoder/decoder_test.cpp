/*
 * Encodes small mosaics and decodes them again, at full size and at reduced levels. Decode takes
 * the decoder through its fixed order of opening, data, start, plane size, tiles and rows, and
 * turns any refusal into an empty result. The tests can therefore compare samples and failures in
 * the same way.
 */
#include <random>

#include <gtest/gtest.h>

#include "frame_decoder.h"

namespace pav::codec {
namespace {

using Samples = std::vector<uint16_t>;

std::optional<Samples> Decode(std::span<const uint8_t> stream, uint32_t width, uint32_t height,
                              uint32_t kind = 0) {
    FrameDecoder decoder;
    if (!decoder.Open({.width = width, .height = height, .tileCount = kTileCount}) ||
        !decoder.SetData(stream) || !decoder.Start(kind) || !decoder.PlaneInfo(kind, width, height)) {
        return std::nullopt;
    }
    for (uint32_t tile = 0; tile < kTileCount; ++tile) {
        if (!decoder.DecodeTile(tile)) return std::nullopt;
    }
    Samples mosaic(size_t{4} * width * height);
    const std::span bytes(reinterpret_cast<uint8_t*>(mosaic.data()), 2 * mosaic.size());
    // Starting one row late runs past the end, and the next call has a buffer one byte too small.
    // Both must be refused.
    EXPECT_FALSE(decoder.CopyRows(1, height, bytes));
    EXPECT_FALSE(decoder.CopyRows(0, height, bytes.first(bytes.size() - 1)));
    EXPECT_TRUE(decoder.CopyRows(0, height, bytes));
    return mosaic;
}

Samples Noise(size_t count, uint32_t mask) {
    std::mt19937 random(count);
    Samples samples(count);
    for (uint16_t& sample : samples) sample = random() & mask;
    return samples;
}

TEST(StandInCodec, IsLosslessAtEverySizeAndDepth) {
    for (const uint32_t mask : {0x0, 0x1, 0x3FF, 0xFFFF}) {
        for (const uint32_t width : {2, 62, 64, 66, 200}) {
            const Samples mosaic = Noise(size_t{width} * 6, mask);
            EXPECT_EQ(Decode(EncodeMosaic(mosaic, width, 6), width, 6), mosaic)
                << width << " wide, mask " << mask;
        }
    }
}

TEST(StandInCodec, AReducedLevelAveragesEachColorOnItsOwn) {
    Samples mosaic(size_t{32} * 16);
    for (size_t i = 0; i < mosaic.size(); ++i) mosaic[i] = 1000 * (i / 32 % 2 * 2 + i % 2) + i % 32 / 2 * 2;
    const std::vector<uint8_t> stream = EncodeMosaic(mosaic, 32, 16);
    // Level 3 averages eight samples of one colour along the row: 0, 2 up to 14 give 7, and 16 to
    // 30 give 23. The other colours add 1000, 2000 and 3000.
    EXPECT_EQ(Decode(stream, 32, 16, 3), (Samples{7, 1007, 23, 1023, 2007, 3007, 2023, 3023}));
    EXPECT_EQ(Decode(stream, 32, 16, 1).value().size(), mosaic.size() / 4);
    // A colour plane has eight rows here, too few to halve four times.
    EXPECT_EQ(Decode(stream, 32, 16, 4), std::nullopt);
}

TEST(StandInCodec, RefusesEveryCutAndEveryFlippedByte) {
    const std::vector<uint8_t> stream = EncodeMosaic(Noise(size_t{20} * 4, 0xFF), 20, 4);
    for (size_t i = 0; i < stream.size(); ++i) {
        std::vector<uint8_t> damaged = stream;
        damaged[i] ^= 0x10;
        EXPECT_EQ(Decode(damaged, 20, 4), std::nullopt) << "byte " << i;
        EXPECT_EQ(Decode(std::span(stream).first(i), 20, 4), std::nullopt) << "cut at " << i;
    }
    EXPECT_EQ(Decode(stream, 22, 4), std::nullopt);
}

}  // namespace
}  // namespace pav::codec
