/*
 * Compares the generated tone curves with known values and with rules that hold for whole tables.
 * The tests share one set of tables, built on first use and only read afterwards. Single values
 * catch a wrong formula or a swapped family, while the order and sampling checks cover the entries
 * in between.
 */
#include "core/tone_curves.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "core/transfer_functions.h"

namespace pav {
namespace {

using enum CurveFamily;

const ToneCurveTables& Tables() {
    static const auto tables = [] {
        // The pool ends with this lambda, but the tables live on, so they must be complete when
        // their constructor returns.
        WorkerPool pool(4);
        return std::make_unique<ToneCurveTables>(pool);
    }();
    return *tables;
}

// The values were worked out apart from this code, from the curves' definitions.
TEST(ToneCurves, HoldTheirReferenceValues) {
    // Related families are read at the same index to tell them apart: at 20000, kCurve64kC gives
    // 17125 and kCurve64kE gives 17063.
    const struct {
        CurveFamily family;
        int step;
        size_t index;
        uint16_t value;
    } cases[] = {
        {kCurveLog14, 0, 0, 0},
        {kCurveLog14, 0, 1024, 8192},
        {kCurveLog14, 0, 16383, 65024},
        {kCurveLog14, 0, 3000, 39671},
        {kCurveLog10Inv, 0, 600, 2797},
        {kStepLog2, 17, 3000, 35609},
        {kStepLog2, 0, 490, 4596},
        {kStepLog2Inv, 30, 700, 5038},
        {kStepBT709, 0, 512, 4096},
        {kStepBT709, 12, 2000, 38173},
        {kStepLog3, 5, 420, 6192},
        {kStepLog3, 5, 540, 8801},
        {kStepLog3, 5, 9000, 40478},
        {kStepWide, 24, 500, 2409},
        {kStepWide, 24, 800, 24463},
        {kStepWide, 24, 9000, 61440},
        {kStepRolloff, 24, 540, 4341},
        {kStepRolloff, 24, 700, 20024},
        {kStepRolloff, 24, 9000, 62804},
        {kCurve64kA, 0, 30000, 27097},
        {kCurve64kB, 0, 30000, 29153},
        {kCurve64kD, 0, 30000, 24755},
        {kCurve64kC, 0, 20000, 17125},
        {kCurve64kE, 0, 20000, 17063},
        {kCurve64kC, 0, 50000, 65164},
        {kCurve64kE, 0, 50000, 65106},
        {kStaticCurveBT709, 0, 994, 256},
        {kStaticCurveBT709, 0, 1024, 4096},
        {kStaticCurveBT709, 0, 3305, 65279},
        {kStaticCurveWide, 0, 16383, 65100},
        {kStaticCurveRolloff, 0, 1024, 0},
        {kStaticCurveRolloff, 0, 16301, 65535},
        {kRawInputCurve10, 0, 512, 1480},
        {kRawInputCurve10, 0, 940, 10894},
        {kRawInputCurve10, 0, 1019, 16383},
    };
    for (const auto& [family, step, index, value] : cases) {
        EXPECT_EQ(Tables().Get(family, step)[index], value)
            << "family " << static_cast<int>(family) << " at " << index;
    }
}

TEST(ToneCurves, NeverFall) {
    for (const CurveRef& curve : Tables().All()) {
        // Equal neighbours count as sorted, so flat stretches are allowed.
        EXPECT_TRUE(std::is_sorted(curve.values.begin(), curve.values.end())) << "slot " << curve.slot;
    }
}

TEST(ToneCurves, TheRawCurvesSampleOneShape) {
    for (size_t code = 0; code < 1024; ++code) {
        const uint16_t linear = Tables().Get(kRawInputCurve10)[code];
        // The 12-bit curve has four entries for each 10-bit code, and every fourth must match
        // exactly. Up to code 227 the curve is a straight line: code 100 gives 548.
        ASSERT_EQ(Tables().Get(kRawInputCurve12)[4 * code], linear);
        ASSERT_TRUE(code > 227 || linear == code + 448) << code;
    }
}

TEST(ToneCurves, SpanCountsEndAtTheFirstZeroBelowBlack) {
    EXPECT_EQ(Tables().SpanScan(kStepRolloff, 20), 0);
    // The count depends on the step as well as the family: 129 entries at step 0 shrink to 17 at
    // step 36, and it may be 0.
    EXPECT_EQ(Tables().SpanScan(kStepBT709, 0), 129);
    EXPECT_EQ(Tables().SpanScan(kStepBT709, 36), 17);
}

TEST(IntPower, TakesEveryWholeExponent) {
    EXPECT_EQ(IntPower(-3, 5), -243);
    EXPECT_EQ(IntPower(7, 0), 1);
    // The results are exact in binary, so plain equality is enough.
    EXPECT_EQ(IntPower(2, -3), 0.125);
}

}  // namespace
}  // namespace pav
