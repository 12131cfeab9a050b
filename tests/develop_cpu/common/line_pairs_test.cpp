/*
 * Checks the averaging of row pairs on a column one sample wide, including the rows left after the
 * result.
 */
#include "develop_cpu/common/line_pairs.h"

#include <vector>

#include <gtest/gtest.h>

namespace pav::test {
namespace {

TEST(AverageLinePairs, AveragesRowsOfOneColorAndEvensTheirSpacing) {
    struct Case {
        int rows;
        int filled;
        std::vector<uint16_t> expected;
    };
    // Row y holds 80 y, so the averages are 80, 160, 400, 480, 720 and 800.
    const Case cases[] = {
        {12, 6, {80, 200, 360, 520, 680, 800, 0, 0, 0, 0, 0, 0, 960, 1040}},
        {10, 4, {80, 200, 360, 480, 50, 0, 0, 0, 0, 0, 800, 880, 960, 1040}},
        {0, 0, {0, 80, 160, 240, 320, 400, 480, 560, 640, 720, 800, 880, 960, 1040}},
    };
    for (const Case& test : cases) {
        std::vector<uint16_t> column = cases[2].expected;
        EXPECT_EQ(AverageLinePairs(column, 1, test.rows), test.filled);
        EXPECT_EQ(column, test.expected);
    }
}

}  // namespace
}  // namespace pav::test
