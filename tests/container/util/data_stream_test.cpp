/*
 * Checks how the stream reads numbers in both byte orders and how its position moves, or stays,
 * when a read is complete, short or impossible.
 */
#include "container/util/data_stream.h"

#include <array>

#include <gtest/gtest.h>

namespace pav {
namespace {

// In big-endian order this is a 16-bit number, a 32-bit number and the float 0x3F800000, which is
// 1.0; the last byte is a spare.
constexpr std::array<uint8_t, 11> kBytes = {0x12, 0x34, 1, 2, 3, 4, 0x3F, 0x80, 0x00, 0x00, 0x77};

std::shared_ptr<PavDataStream> OpenBytes() {
    return PavDataStream::Create(std::make_shared<CUMemoryStream>(kBytes.data(), kBytes.size()));
}

TEST(DataStream, ReadsNumbersInEitherByteOrder) {
    const auto in = OpenBytes();
    uint16_t half = 0;
    uint32_t word = 0;
    float real = 0;
    ASSERT_TRUE(in->ReadU16(half) && in->ReadU32(word));
    EXPECT_EQ(half, 0x3412);
    EXPECT_EQ(word, 0x04030201u);

    in->position = 0;
    in->bigEndian = true;
    ASSERT_TRUE(in->ReadU16(half) && in->ReadU32(word) && in->ReadFloat(real));
    EXPECT_EQ(half, 0x1234);
    EXPECT_EQ(word, 0x01020304u);
    EXPECT_EQ(real, 1.0f);
}

TEST(DataStream, ANumberThatDoesNotFitYieldsZeroAndKeepsThePosition) {
    const auto in = OpenBytes();
    in->position = 10;
    // Starts at 1 so that the zero written by the failed read can be seen.
    uint16_t half = 1;
    EXPECT_FALSE(in->ReadU16(half));
    EXPECT_EQ(half, 0);
    EXPECT_EQ(in->position, 10u);

    uint8_t byte = 1;
    EXPECT_FALSE(PavDataStream::Create(nullptr)->ReadU8(byte));
    EXPECT_EQ(byte, 0);
}

TEST(DataStream, ReadBytesAdvancesFromThePositionAndAcceptsAShortRead) {
    const auto in = OpenBytes();
    std::array<uint8_t, 4> found{};
    uint64_t count = 0;
    in->position = 5;

    // The offset 2 selects the bytes, but the position still advances from 5 by the four bytes
    // read, to 9.
    ASSERT_TRUE(in->ReadBytes(found, 2));
    EXPECT_EQ(found, (std::array<uint8_t, 4>{1, 2, 3, 4}));
    EXPECT_EQ(in->position, 9u);

    // A negative offset reads at the position. From 9 only two of the eleven bytes are left, so
    // the rest of the array keeps its 3 and 4.
    ASSERT_TRUE(in->ReadBytes(found, -7, &count));
    EXPECT_EQ(found, (std::array<uint8_t, 4>{0x00, 0x77, 3, 4}));
    EXPECT_EQ(count, 2u);

    EXPECT_FALSE(in->ReadBytes(found));
    EXPECT_FALSE(in->ReadBytes({}, 0));
    EXPECT_EQ(in->position, 11u);
}

}  // namespace
}  // namespace pav
