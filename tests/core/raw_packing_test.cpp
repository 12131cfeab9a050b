/*
 * Checks the packing of raw samples into 10 and 12 bits and the way back. Pack asks for the size
 * first and then fills a buffer of just that size, and Unpack reads a run from any sample index.
 * Fixed bytes pin the layout, and round trips cover the widths and starting points.
 */
#include "core/raw_packing.h"

#include <vector>

#include <gtest/gtest.h>

namespace pav {
namespace {

using Bytes = std::vector<uint8_t>;
using Samples = std::vector<uint16_t>;

Bytes Pack(const Samples& samples, uint32_t width, uint32_t bits) {
    uint32_t size = 0;
    const auto height = static_cast<uint32_t>(samples.size() / width);
    // An empty target is refused, but the call still reports the size that the second call needs.
    EXPECT_EQ(PackRawSamples(samples, {}, width, height, bits, size), kPavError_OutOfMemory);
    // The filler is not zero, so a byte that the packer fails to write shows.
    Bytes packed(size, 0xCD);
    EXPECT_EQ(PackRawSamples(samples, packed, width, height, bits, size), kPavError_None);
    return packed;
}

Samples Unpack(const Bytes& packed, uint32_t bits, size_t first, size_t count) {
    Samples samples(count);
    EXPECT_EQ(UnpackRawSamples(packed, bits, first, samples), kPavError_None);
    return samples;
}

TEST(RawPacking, LaysTheBitsOutAsCamerasDo) {
    const Bytes group = {0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF, 0x10, 0x32, 0x54, 0x76};
    // Two samples share three bytes, low bits first: 01 23 45 gives 0x301 and 0x452.
    const Samples twelve = {0x301, 0x452, 0x967, 0xAB8, 0xFCD, 0x10E, 0x432, 0x765};
    EXPECT_EQ(Unpack(group, 12, 0, 8), twelve);
    EXPECT_EQ(Pack(twelve, 4, 12), group);
    EXPECT_EQ(Pack({0xFFFF, 0x000, 0x201}, 3, 10), (Bytes{0xFC, 0x0F, 0x40, 0x80}));
    // Read low byte first, the samples start at bits 2, 12 and 22. The two lowest bits are
    // ignored, so FF reads like FC.
    EXPECT_EQ(Unpack({0xFF, 0x0F, 0x40, 0x80}, 10, 0, 3), (Samples{0x3FF, 0, 0x201}));
}

TEST(RawPacking, AnyRunComesBackWhateverTheWidth) {
    for (const uint32_t bits : {10, 12}) {
        for (const uint32_t width : {1, 7, 100, 101}) {
            Samples samples(size_t{width} * 5);
            for (size_t i = 0; i < samples.size(); ++i) samples[i] = (i * 613 + 5) % (1 << bits);
            const Bytes packed = Pack(samples, width, bits);
            for (size_t first = 0; first < 5; ++first) {
                EXPECT_EQ(Unpack(packed, bits, first, samples.size() - first),
                          Samples(samples.begin() + first, samples.end()));
                EXPECT_EQ(Unpack(packed, bits, first, 1).front(), samples[first]);
            }
        }
    }
}

TEST(RawPacking, PadsTheTenBitRowsOfCameraWidthsWithZeros) {
    const Bytes packed = Pack(Samples(size_t{4112} * 2, 9), 4112, 10);
    EXPECT_EQ(packed.size(), 4116U * 2 * 4 / 3);
    // Each row grows from 4112 to 4116 samples, and the index counts the four zeros between the
    // rows.
    EXPECT_EQ(Unpack(packed, 10, 4111, 6), (Samples{9, 0, 0, 0, 0, 9}));
}

TEST(RawPacking, RefusesOtherDepthsAndShortStreams) {
    Samples samples(4);
    EXPECT_EQ(UnpackRawSamples(Bytes(8), 16, 0, samples), kPavError_NotSupported);
    EXPECT_EQ(UnpackRawSamples(Bytes(7), 10, 0, samples), kPavError_InvalidParameter);
}

}  // namespace
}  // namespace pav
