// FFmpeg as an outside judge of the output layouts and of the 3D LUT interpolation.

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "develop_cpu/common/curves_and_lut.h"
#include "develop_cpu/host/host_frames.h"
#include "develop_cpu/host/output_conversion.h"

namespace pav::test {
namespace {

using Samples = std::vector<uint16_t>;

constexpr int kWidth = 128;  // r210 pads its rows to 64 pixels
constexpr int kHeight = 32;
constexpr int kPixels = kWidth * kHeight;

std::string Pack(const Samples& image, const OutputLayout& layout) {
    const PavFrameRecord frame = FullFrame(kWidth, kHeight, layout);
    std::vector<uint8_t> bytes(OutputBytes(frame));
    EXPECT_EQ(ConvertHalfOutput(frame, image, bytes), kPavError_None);
    return {bytes.begin(), bytes.end()};
}

std::string RawVideo(const std::string& pixelFormat) {
    return "-f rawvideo -video_size 128x32 -pixel_format " + pixelFormat;
}

// Has FFmpeg read `input` and returns its picture as triplets of `bits`. The files stay in the test's working
// folder, to be looked at after a failure.
Samples ReadByFFmpeg(const std::string& input, const std::string& inputOptions, uint32_t bits,
                     const std::string& filter = "null") {
    std::ofstream("judged.in", std::ios::binary) << input;
    const std::string planar = bits == 8 ? "gbrp" : "gbrp" + std::to_string(bits) + "le";
    const std::string command = "\"" PAV_FFMPEG "\" -v error -nostdin -y " + inputOptions +
                                " -i judged.in -vf " + filter + " -f rawvideo -pix_fmt " + planar +
                                " judged.out";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;

    std::ifstream file("judged.out", std::ios::binary);
    Samples triplets(3 * kPixels);
    for (const int channel : {1, 2, 0}) {
        for (int i = 0; i < kPixels; ++i) {
            file.read(reinterpret_cast<char*>(&triplets[3 * i + channel]), bits == 8 ? 1 : 2);
        }
    }
    EXPECT_TRUE(file.good());
    return triplets;
}

// The least header that makes 10-bit RGB in filled words a DPX file.
std::string DpxHeader(bool bigEndian) {
    std::string header(2048, '\0');
    const auto put = [&](size_t offset, int size, uint32_t value) {
        for (int i = 0; i < size; ++i) {
            header[offset + (bigEndian ? size - 1 - i : i)] = static_cast<char>(value >> 8 * i);
        }
    };
    put(0, 4, 0x53445058);     // "SDPX"
    put(4, 4, header.size());  // offset of the image
    put(772, 4, kWidth);
    put(776, 4, kHeight);
    put(800, 1, 50);  // RGB
    put(803, 1, 10);  // bits
    put(804, 2, 1);   // padding in the lowest bits
    return header;
}

TEST(FFmpeg, ReadsEveryLayoutItKnowsToTheSamePicture) {
    const struct {
        OutputLayout layout;
        std::string inputOptions;
        std::string header = {};
    } cases[] = {
        {{8, 3, 0, kPavSequence_RGB}, RawVideo("rgb24")},
        {{8, 3, 0, kPavSequence_BGR}, RawVideo("bgr24")},
        {{8, 4, 0, kPavSequence_RGB}, RawVideo("rgba")},
        {{8, 4, 0, kPavSequence_BGR}, RawVideo("bgra")},
        {{16, 3, 0, kPavSequence_RGB}, RawVideo("rgb48le")},
        {{16, 3, 0, kPavSequence_BGR}, RawVideo("bgr48le")},
        {{16, 4, 0, kPavSequence_RGB}, RawVideo("rgba64le")},
        {{16, 4, 0, kPavSequence_BGR}, RawVideo("bgra64le")},
        {{10, 3, 0, kPavSequence_RGB10Big}, RawVideo("rgba") + " -c:v r210"},
        {{10, 3, 0, kPavSequence_RGB10Dpx}, "-f dpx_pipe", DpxHeader(true)},
        {{10, 3, 0, kPavSequence_RGB10Little}, "-f dpx_pipe", DpxHeader(false)},
    };
    const Samples image = NoiseSamples(3 * kPixels);
    for (const auto& c : cases) {
        const uint32_t bits = c.layout.bitsPerSample;
        Samples expected = image;
        for (uint16_t& sample : expected) sample >>= 16 - bits;
        EXPECT_TRUE(ReadByFFmpeg(c.header + Pack(image, c.layout), c.inputOptions, bits) == expected)
            << c.inputOptions;
    }
}

template <class Function>
void WriteCube(const Function& nodeAt) {
    constexpr int n = Lut3D::kPoints;
    std::ofstream file("judged.cube");
    file << "TITLE \"Judged\"\nLUT_3D_SIZE " << n << '\n' << std::fixed;
    for (int i = 0; i < Lut3D::kNodeCount; ++i) {
        const int index[3] = {i % n, i / n % n, i / n / n};
        const std::array<double, 3> node =
            nodeAt(index[0] / (n - 1.0), index[1] / (n - 1.0), index[2] / (n - 1.0));
        file << node[0] << ' ' << node[1] << ' ' << node[2] << '\n';
    }
}

// The largest difference between the two readers and interpolators of the cube that was last written.
int LargestDisagreement(const Samples& image) {
    Lut3D lut;
    std::ifstream file("judged.cube");
    EXPECT_EQ(ReadCubeLut(file, lut), kPavError_None);
    const Samples theirs = ReadByFFmpeg(Pack(image, {16, 3, 0, kPavSequence_RGB}), RawVideo("rgb48le"), 16,
                                        "lut3d=file=judged.cube:interp=tetrahedral");
    Samples ours = image;
    int largest = 0;
    for (size_t i = 0; i < ours.size(); i += 3) {
        ApplyLut3D(lut, {&ours[i], &ours[i + 1], &ours[i + 2]}, 1);
        for (size_t k = i; k < i + 3; ++k) largest = std::max(largest, std::abs(ours[k] - theirs[k]));
    }
    return largest;
}

// One of 64 steps is 32 codes on each axis, and the slopes of these functions sum to at most 2.
TEST(FFmpeg, AgreesOnASmoothCubeWithinOneStep) {
    WriteCube([](double r, double g, double b) {
        return std::array{r * g, 0.7 * g * g + 0.3 * b, std::sin(0.9 * b + 0.6 * r)};
    });
    EXPECT_LE(LargestDisagreement(NoiseSamples(3 * kPixels)), 2 * 32);
}

// Among random nodes a wrong tetrahedron is off by thousands. On whole steps, what remains is that FFmpeg's
// cube spans 65535 codes and ours 65536: up to one code on each axis, at a slope of up to 32.
TEST(FFmpeg, PicksTheSameTetrahedraInARoughCube) {
    std::mt19937 random(1);
    std::uniform_real_distribution<double> node(0, 1);
    WriteCube([&](double, double, double) { return std::array{node(random), node(random), node(random)}; });
    Samples image = NoiseSamples(3 * kPixels);
    for (uint16_t& sample : image) sample &= ~31;
    EXPECT_LE(LargestDisagreement(image), 3 * 32);
}

}  // namespace
}  // namespace pav::test
