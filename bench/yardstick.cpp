/*
 * Develops a mosaic with OpenCV as a reference for timing. The constructor copies the mosaic and
 * fills the curve once; Develop then demosaics, applies the matrix and looks up the curve, writing
 * into the same matrices on each call.
 */
#include "yardstick.h"

#include <cmath>

#include <opencv2/imgproc.hpp>

namespace pav::bench {

Yardstick::Yardstick(std::span<const uint16_t> mosaic, int width, int height)
    : mosaic_(height, width, CV_16UC1), picture_(height, width, CV_16UC3), curve_(65536) {
    std::copy(mosaic.begin(), mosaic.end(), mosaic_.ptr<uint16_t>());
    for (size_t i = 0; i < curve_.size(); ++i) {
        // There is an entry for each 16-bit value, so the lookup needs no range check. Half of
        // full scale comes out at about 73 percent.
        curve_[i] = static_cast<uint16_t>(65535 * std::pow(static_cast<double>(i) / 65535, 0.45));
    }
}

int Yardstick::Threads() {
    return cv::getNumThreads();
}

void Yardstick::Develop() {
    cv::cvtColor(mosaic_, demosaiced_, cv::COLOR_BayerBG2RGB_EA);

    // OpenCV runs a transform on one thread and has no 16-bit table, so these two are given their bands.
    const cv::Range allRows(0, mosaic_.rows);
    const auto transformBand = [&](const cv::Range& rows) {
        // Each row sums to 1, which leaves greys unchanged.
        const cv::Matx33f matrix(1.6F, -0.4F, -0.2F, -0.2F, 1.4F, -0.2F, 0, -0.5F, 1.5F);
        cv::transform(demosaiced_.rowRange(rows), picture_.rowRange(rows), matrix);
    };
    const auto lookUpBand = [&](const cv::Range& rows) {
        const uint16_t* curve = curve_.data();
        const std::span samples(picture_.ptr<uint16_t>(rows.start), size_t{3} * picture_.cols * rows.size());
        for (uint16_t& sample : samples) sample = curve[sample];
    };
    // This returns when all bands are done, so the curve meets only transformed samples.
    cv::parallel_for_(allRows, transformBand, cv::getNumThreads());
    cv::parallel_for_(allRows, lookUpBand, cv::getNumThreads());
}

}  // namespace pav::bench
