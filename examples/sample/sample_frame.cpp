#include "sample/sample_frame.h"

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

test::Mosaic RenderChart(const test::FrameDescription& frame) {
    const Matrix3 toCamera = GamutConversion("BT709", "TolvanGamut");
    const double scale = static_cast<double>(kChartWidth) / frame.imageWidth;
    return test::RenderMosaic(frame,
                              [&](double x, double y) { return toCamera * ChartAt(x * scale, y * scale); });
}

}  // namespace pav::sample
