/*
 * Checks that a read or skip that does not fit leaves a cursor failed for good, and that a child
 * stays within its part without failing its parent.
 */
#include "container/util/byte_cursor.h"

#include <array>
#include <limits>

#include <gtest/gtest.h>

namespace pav {
namespace {

constexpr std::array<uint8_t, 6> kBytes = {0xFF, 0xFE, 1, 2, 3, 4};

TEST(ByteCursor, StaysFailedAfterAReadThatDoesNotFit) {
    ByteCursor cursor(kBytes);
    EXPECT_EQ(cursor.Read<int16_t>(), -2);
    EXPECT_TRUE(cursor.Ok());
    // Added to the position 2, this number would wrap round to 1 and seem to fit.
    EXPECT_FALSE(cursor.Skip(std::numeric_limits<uint64_t>::max()));
    EXPECT_EQ(cursor.Read<uint8_t>(), 0);
    cursor.Seek(0);
    EXPECT_FALSE(cursor.Ok());
}

TEST(ByteCursor, AChildCannotLeaveItsPartOrOutgrowItsParent) {
    ByteCursor parent(kBytes, std::endian::little);
    ByteCursor child = parent.Child(3);
    EXPECT_EQ(child.Read<uint16_t>(), 0xFEFF);
    EXPECT_EQ(child.Read<uint16_t>(), 0);
    EXPECT_FALSE(child.Ok());
    EXPECT_TRUE(parent.Ok());
    // The first child took three of the six bytes, so four no longer fit.
    EXPECT_FALSE(parent.Child(4).Ok());
}

}  // namespace
}  // namespace pav
