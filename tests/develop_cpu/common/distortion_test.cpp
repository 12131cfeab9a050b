#include "develop_cpu/common/distortion.h"

#include <array>
#include <vector>

#include <gtest/gtest.h>

namespace pav::test {
namespace {

// A row through the axis of a ramp that rises by 100 a column. At a scale of 2 the kernel is bilinear.
uint16_t RemappedRamp(const tagLensCorrectionInfo& lens, int column, bool keepFractionPastEnd) {
    constexpr int kWidth = 16;
    std::vector<uint16_t> ramp;
    for (int i = 0; i < 2 * kWidth; ++i) ramp.push_back(i % kWidth * 100);
    const std::array sources = {ConstPlane{ramp.data(), kWidth, kWidth, 2}};
    uint16_t value = 0;
    RemapDistortedRow(lens, {.scale = 2, .keepFractionPastEnd = keepFractionPastEnd}, sources, 0, column, 1,
                      std::array{&value});
    return value;
}

TEST(RemapDistortedRow, KeepsOrDropsTheFractionPastTheEndOfTheTableAndOfThePlane) {
    tagLensCorrectionInfo lens{};
    lens.distortionScale = 1;
    lens.pixelPitch = 15000.25F / 16 * kImageHeightMm / kImageHeightUnits;  // column 8 has radius 15000.25
    lens.radiusTable[13999] = 0.5F;
    lens.radiusTable[14000] = -1;
    EXPECT_NEAR(RemappedRamp(lens, 8, true), 900, 3);
    EXPECT_NEAR(RemappedRamp(lens, 8, false), 1200, 1);

    lens.radiusTable.fill(0.25F);
    EXPECT_NEAR(RemappedRamp(lens, 13, true), 1425, 1);
    EXPECT_NEAR(RemappedRamp(lens, 13, false), 1500, 1);
}

}  // namespace
}  // namespace pav::test
