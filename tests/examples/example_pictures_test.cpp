// The whole road, from the compressed sample frame to the PNG that the example host wrote.

#include <memory>

#include <gtest/gtest.h>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb/stb_image.h>

#include "core/transfer_functions.h"
#include "sample/chart.h"

namespace pav::test {
namespace {

// In 8-bit codes. Between the nodes of the gamut LUT, the weak channel of a saturated colour is off by five.
constexpr double kTolerance = 6;

void ExpectChartColors(const char* path) {
    int width = 0;
    int height = 0;
    const std::unique_ptr<uint8_t[], void (*)(void*)> pixels(stbi_load(path, &width, &height, nullptr, 3),
                                                             stbi_image_free);
    ASSERT_NE(pixels, nullptr) << path;
    ASSERT_EQ(width * sample::kChartHeight, height * sample::kChartWidth);

    const int scale = sample::kChartWidth / width;
    for (int patch = 0; patch < 24; ++patch) {
        const int x = 304 + patch % 6 * 312;
        const int y = 304 + patch / 6 * 312;
        const sample::Light light = sample::ChartAt(x, y);
        for (int channel = 0; channel < 3; ++channel) {
            const int shown = pixels[3 * (y / scale * width + x / scale) + channel];
            EXPECT_NEAR(shown, 255 * LinearToBT709(light[channel]), kTolerance) << path << " patch " << patch;
        }
    }
}

TEST(ExamplePictures, ShowTheChartsColors) {
    ExpectChartColors("high_quality.png");
    ExpectChartColors("standard.png");
}

}  // namespace
}  // namespace pav::test
