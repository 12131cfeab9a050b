/*
 * Checks the lens shading gains along one row of a mosaic, both for a correction given as a table
 * and for one given as control points. Each test fills a tagLensCorrectionInfo, has AxisRow
 * compute the gains through ShadingGain, and reads them by distance from the axis. The last test
 * feeds in empty curves, for which the gain has to stay bounded.
 */
#include "develop_cpu/common/shading_gain.h"

#include <cmath>

#include <gtest/gtest.h>

namespace pav::test {
namespace {

// The gains of the row through the axis of a mosaic of 200 x 100 samples, by signed distance from the axis.
class AxisRow {
public:
    explicit AxisRow(const tagLensCorrectionInfo& lens, uint32_t decodeFactor = 1) {
        ShadingGain(lens, 200, 100, decodeFactor).FillRow(50, 1, gains_);
    }
    // The distance must lie in -99 to 99, the 199 entries of gains_, since the index goes in
    // unchecked.
    float operator[](int distance) const { return gains_[99 + distance]; }

private:
    std::array<float, 199> gains_{};
};

tagLensCorrectionInfo ControlPointLens() {
    tagLensCorrectionInfo lens{};
    lens.peripheralOn = kPeripheralByControlPoints;
    lens.pixelPitch = 10 * kImageHeightMm / kImageHeightUnits;  // ten units per sample
    lens.peripheralCount = 3;
    lens.peripheralRadius = {100, 300, 700};
    lens.peripheralValue = {8191, 6000, 4000};
    lens.peripheralGain = 0.5F;
    return lens;
}

TEST(ShadingGain, InterpolatesTheTableOverTheSquaredRadius) {
    tagLensCorrectionInfo lens{};
    lens.peripheralOn = kPeripheralByShadingTable;
    for (uint32_t i = 0; i < 256; ++i) lens.shadingTable[i] = 512 + 2 * i;
    lens.shadingParam = {0, 1};
    EXPECT_EQ(AxisRow(lens)[0], 1.0F);
    // The entry is the squared distance over 32: 20 x 20 / 32 = 12.5, halfway between entries 12
    // and 13. A decode factor of 2 doubles the distance, so 10 samples reach the same entry. At 99
    // the look-up is held at entry 254.
    EXPECT_EQ(AxisRow(lens)[-20], (512 + 2 * 12.5F) / 512);
    EXPECT_EQ(AxisRow(lens, 2)[10], (512 + 2 * 12.5F) / 512);
    EXPECT_EQ(AxisRow(lens)[99], (512 + 2 * 254.0F) / 512);
    lens.shadingParam = {1, 1};
    EXPECT_EQ(AxisRow(lens)[16], (512 + 2 * 6.0F) / 512);
}

TEST(ShadingGain, FollowsTheControlPointsOnBothSidesOfTheAxis) {
    const AxisRow row(ControlPointLens());
    for (const auto& [distance, value] :
         {std::pair{0, 8191.0}, {9, 8191}, {20, 7095.5}, {31, 5950}, {60, 4500}, {71, 4000}, {99, 4000}}) {
        // Values are linear in the radius: 20 samples are 200 units, midway between 100 and 300,
        // so (8191 + 6000) / 2 = 7095.5. The peripheralGain of 0.5 applies half of the correction.
        EXPECT_NEAR(row[distance], 0.5 / (value / 8191) + 0.5, 1e-5) << distance;
        EXPECT_EQ(row[-distance], row[distance]);
    }
}

TEST(ShadingGain, StaysFiniteForADegenerateCurve) {
    tagLensCorrectionInfo lens = ControlPointLens();
    lens.peripheralValue = {};
    EXPECT_EQ(AxisRow(lens)[40], kMaxShadingGain);
    // A strength of 0 times the infinite 8191 / 0 would be NaN in plain float arithmetic.
    lens.peripheralGain = 0;
    EXPECT_TRUE(std::isfinite(AxisRow(lens)[40]));
    lens.peripheralCount = 0;
    EXPECT_EQ(AxisRow(lens)[40], 1.0F);
}

}  // namespace
}  // namespace pav::test
