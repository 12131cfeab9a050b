#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include <opencv2/core.hpp>

namespace pav::bench {

/// The least that makes a picture of a mosaic, done by a general image library: OpenCV's edge-aware Bayer
/// conversion, a 3 x 3 matrix and a 16-bit table, each on OpenCV's own default number of threads, as a host
/// that chose that library would run them.
class Yardstick {
public:
    Yardstick(std::span<const uint16_t> mosaic, int width, int height);

    /// The threads that OpenCV takes here.
    static int Threads();

    int Pixels() const { return mosaic_.rows * mosaic_.cols; }

    void Develop();

private:
    cv::Mat mosaic_;
    cv::Mat demosaiced_;
    cv::Mat picture_;
    std::vector<uint16_t> curve_;
};

}  // namespace pav::bench
