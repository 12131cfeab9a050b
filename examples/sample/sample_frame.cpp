#include "sample/sample_frame.h"

#include <limits>
#include <stdexcept>
#include <string>

#include "luts/gamuts.h"
#include "sample/chart.h"

namespace pav::sample {

test::FrameDescription DescribeSample(int width, int height) {
    test::FrameDescription frame;
    frame.imageWidth = static_cast<uint16_t>(width);
    frame.imageHeight = static_cast<uint16_t>(height);
    frame.gainR = 1536;
    frame.gainB = 1280;
    // The chart reaches little above white, so a small range leaves more codes for its shadows.
    frame.iso = 100;
    frame.dynamicRange = 2000;
    return frame;
}

test::FrameDescription DescribeSample(int width) {
    // Frames store their mosaic's sides in 16 bits, and the codec takes even ones only. The margins add an
    // even number of samples to each side.
    const test::FrameDescription frame;
    const int margins = static_cast<int>(frame.MosaicWidth()) - frame.imageWidth;
    const int widest = (std::numeric_limits<uint16_t>::max() - margins) & ~1;
    if (width < 2 || width > widest || width % 2 != 0) {
        throw std::invalid_argument("the width must be even, from 2 to " + std::to_string(widest) +
                                    ", as frames store 16-bit sides and the codec takes even ones only");
    }
    const int halfHeight = (width * kChartHeight + kChartWidth) / (2 * kChartWidth);
    return DescribeSample(width, 2 * halfHeight);
}

test::Mosaic RenderChart(const test::FrameDescription& frame) {
    const Matrix3 toCamera = GamutConversion("BT709", "TolvanGamut");
    const double scale = static_cast<double>(kChartWidth) / frame.imageWidth;
    return test::RenderMosaic(frame,
                              [&](double x, double y) { return toCamera * ChartAt(x * scale, y * scale); });
}

}  // namespace pav::sample
