/*
 * Works out what a described camera records of a scene by running development backwards. For each
 * sample, the light goes through the inverse camera matrix, the filter site picks one channel, and
 * the frame's gain, black level or curve makes a code on a 14-bit scale. The code is then scaled
 * to the frame's bit depth and clipped. Two further conversions express output codes and linear
 * steps in the same units of light.
 */
#include "support/scene.h"

#include <algorithm>
#include <cmath>

#include "core/transfer_functions.h"

namespace pav::test {
namespace {

using Matrix = std::array<Rgb, 3>;

Rgb Apply(const Matrix& matrix, const Rgb& rgb) {
    Rgb result{};
    for (size_t row = 0; row < 3; ++row) {
        for (size_t column = 0; column < 3; ++column) result[row] += matrix[row][column] * rgb[column];
    }
    return result;
}

Matrix Inverse(const Matrix& m) {
    // The cyclic indices already carry the cofactor's sign. The inverse below takes them with row
    // and column swapped, and divides by the determinant, so the matrix must not be singular.
    const auto cofactor = [&](size_t r, size_t c) {
        return m[(r + 1) % 3][(c + 1) % 3] * m[(r + 2) % 3][(c + 2) % 3] -
               m[(r + 1) % 3][(c + 2) % 3] * m[(r + 2) % 3][(c + 1) % 3];
    };
    const double determinant = m[0][0] * cofactor(0, 0) + m[0][1] * cofactor(0, 1) + m[0][2] * cofactor(0, 2);
    Matrix inverse{};
    for (size_t r = 0; r < 3; ++r) {
        for (size_t c = 0; c < 3; ++c) inverse[r][c] = cofactor(c, r) / determinant;
    }
    return inverse;
}

/// The matrix that development applies for each variant, given a description's neutral colour settings.
Matrix CameraMatrix(FrameVariant variant) {
    // Each row adds up to 1 but for rounding, here and in the matrix below, so grey stays grey.
    if (variant == FrameVariant::kRawCurve) {
        return {
            {{1.065927, -0.19258, 0.126652}, {0.050884, 0.987357, -0.03824}, {0.085968, -0.16516, 1.079187}}};
    }
    if (variant == FrameVariant::kFirstPacket) {
        return {{{1.118707, -0.275457, 0.156751},
                 {0.058043, 0.992264, -0.050307},
                 {0.077939, -0.183174, 1.105235}}};
    }
    return {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
}

double LinearToRawCode(double linear14) {
    double low = 0;
    double high = 1023;
    // Bisection relies on RawCodeToLinear rising with the code. Sixteen halvings bring 1023 down
    // to about 0.016. Light beyond the curve ends at 0 or just under 1023.
    while (high - low > 0.02) {
        const double middle = (low + high) / 2;
        (RawCodeToLinear(middle) < linear14 ? low : high) = middle;
    }
    return low;
}

/// The code, on a 14-bit scale, that a site records. `site` is 0 to 3 for R, G1, G2, B.
double RecordedCode(const FrameDescription& frame, size_t site, double light) {
    if (frame.gamma == FrameGamma::kOrsanLog) return (LinearToOrsanLog(std::max(light, 0.0)) * 238 + 16) * 64;
    if (frame.gamma == FrameGamma::kOrsanLog2) return (LinearToOrsanLog2(light) * 876 + 64) * 16;

    // 1024 is a gain of 1.0, which both greens have. With the default range, a light of 1.0 is 992
    // steps, or 496 under a gain of 2048.
    const double gain = (site == 0 ? frame.gainR : site == 3 ? frame.gainB : 1024) / 1024.0;
    const double steps = light / LinearStep(frame) / gain;
    return frame.variant == FrameVariant::kRawCurve ? LinearToRawCode(512 + steps) * 16
                                                    : frame.blackLevel[site] + steps;
}

}  // namespace

Mosaic RenderMosaic(const FrameDescription& frame, const Scene& scene) {
    const Matrix toSensor = Inverse(CameraMatrix(frame.variant));
    const int width = static_cast<int>(frame.MosaicWidth());
    const int height = static_cast<int>(frame.StoredHeight());
    const long top = (1 << frame.bitsPerSample) - 1;

    Mosaic mosaic(size_t{frame.MosaicWidth()} * frame.StoredHeight());
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            uint16_t& sample = mosaic[static_cast<size_t>(y) * width + x];
            if (x < frame.periphWidth || y < frame.periphHeight) {
                sample = (x * 769 + y * 1543) & top;
                continue;
            }
            // The filter arrangement flips the parity bits: a value of 3 makes the top left sample
            // site 3, which is blue. `(site + 1) / 2` below sends both greens to channel 1.
            const size_t site = (y % 2 * 2 + x % 2) ^ static_cast<size_t>(frame.cfa);
            const int imageX = x - frame.periphWidth - frame.margins.left;
            // Left and top margins give negative coordinates. In a half-height frame, neighbouring
            // stored rows lie two image rows apart.
            const int imageY = (y - frame.periphHeight - frame.margins.top) * (frame.halfHeight ? 2 : 1);
            const double light = Apply(toSensor, scene(imageX, imageY))[(site + 1) / 2];
            const double code = std::ldexp(RecordedCode(frame, site, light), frame.bitsPerSample - 14);
            sample = static_cast<uint16_t>(std::clamp(std::lround(code), 0L, top));
        }
    }
    return mosaic;
}

double LogCodeToLinear(const FrameDescription& frame, uint16_t code) {
    // Undoes RecordedCode, with 16-bit codes four times its 14-bit ones. Code 4096 is a log value
    // of 0; a log value of 1 is 65024 here and 60160 in OrsanLog2.
    if (frame.gamma == FrameGamma::kOrsanLog) return OrsanLogToLinear((code / 256.0 - 16) / 238);
    return OrsanLog2ToLinear((code - 4096) / 56064.0);
}

double LinearStep(const FrameDescription& frame) {
    if (frame.gamma == FrameGamma::kOrsanLog) return OrsanLogPeak() / 15296;
    // The range is given in thousandths, so 16000 makes a step of 16 / 15872, and 8000 makes one
    // half as large.
    return frame.dynamicRange.value_or(16000) / 1000.0 / 15872;
}

}  // namespace pav::test
