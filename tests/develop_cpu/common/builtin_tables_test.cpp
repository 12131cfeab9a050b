/*
 * Checks the built-in tables through known entries, their order and their relation to each other.
 * The transfer and linearisation tables are tested as a pair, since the output of one is the index
 * into the other. The dither table is checked by its first values.
 */
#include "develop_cpu/common/builtin_tables.h"

#include <algorithm>
#include <map>

#include <gtest/gtest.h>

namespace pav::test {
namespace {

template <class Table>
void ExpectRisesThrough(const Table& table, const std::map<size_t, int>& rows) {
    // The listed rows alone would miss a dip between them, so the whole table is checked for order
    // first.
    EXPECT_TRUE(std::is_sorted(table.begin(), table.end()));
    for (const auto& [index, value] : rows) EXPECT_EQ(table[index], value) << index;
}

TEST(BuiltInTables, RiseThroughTheirKnownRows) {
    ExpectRisesThrough(RawTransferTable(), {{178, 0},
                                            {179, 6},
                                            {833, 5238},
                                            {1024, 6454},
                                            {2048, 9503},
                                            {4096, 11946},
                                            {8192, 14172},
                                            {16383, 16304}});
    ExpectRisesThrough(RawLinearisationTable(), {{0, 178},
                                                 {1024, 306},
                                                 {4096, 690},
                                                 {5193, 827},
                                                 {6000, 943},
                                                 {8192, 1478},
                                                 {10000, 2339},
                                                 {12288, 4542},
                                                 {14000, 7753},
                                                 {16000, 14824},
                                                 {16383, 16815}});
    ExpectRisesThrough(EdgeNoiseRamp(), {{0, 4}, {4, 5}, {16, 10}, {128, 46}, {512, 102}, {1023, 134}});
}

// Near white one code is worth five steps of light.
TEST(BuiltInTables, LinearisationUndoesTheTransfer) {
    // Values below 178 are left out, since code 0 leads back to 178. The allowed error is a
    // whole-number division: nothing up to 2999, 1 from 3000, and 4 at 16383.
    for (int linear = 178; linear < 16384; ++linear) {
        ASSERT_NEAR(RawLinearisationTable()[RawTransferTable()[linear]], linear, (linear + 1000) / 4000)
            << linear;
    }
}

TEST(BuiltInTables, DitherFollowsItsGenerator) {
    const auto& table = DitherTable();
    // The order matters as much as the values, so another seed or a skipped step would show in
    // these first entries.
    EXPECT_EQ(std::vector(table.begin(), table.begin() + 5), (std::vector{41, 18467, 6334, 26500, 19169}));
}

}  // namespace
}  // namespace pav::test
