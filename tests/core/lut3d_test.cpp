/*
 * Follows the 33-node colour cube from text to pixel: cube text is read into nodes, nodes are
 * looked up and interpolated, and a folder of binary files fills a set of LUTs. The reader tests
 * build their input as strings, while the directory tests write real files and load them. One set
 * of LUTs lives through each directory test, so a second load shows which entries it replaces,
 * keeps or clears.
 */
#include <fstream>
#include <locale>
#include <random>
#include <sstream>

#include <gtest/gtest.h>

#include "core/lut_directory.h"

namespace pav {
namespace {

namespace fs = std::filesystem;

std::string Repeated(const std::string& text, int count) {
    std::string all;
    for (int i = 0; i < count; ++i) all += text;
    return all;
}

PavError ReadCube(const std::string& text, Lut3D& lut) {
    std::istringstream file(text);
    return ReadCubeLut(file, lut);
}

struct DecimalComma : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
};

TEST(CubeReader, ReadsNodesWhateverTheLocaleAndClampsTheFlatCopy) {
    // A stream takes the global locale when it is made, so the comma must be in force before
    // ReadCube makes its stream. Plain number extraction would then stop at the 1 of 1.0. The
    // check below is an EXPECT, so the old locale returns even after a failure.
    const std::locale previous = std::locale::global(std::locale(std::locale(), new DecimalComma));
    Lut3D lut;
    const std::string head =
        "TITLE \"t\"\r\n# 1 2 3\nLUT_3D_SIZE 33\nDOMAIN_MIN 0 0 0\n 1.0\t-0.25 +5e-1\r\nnan 1e30 .25\n";
    EXPECT_EQ(ReadCube(head + Repeated("0 0 0\n", Lut3D::kNodeCount - 2) + "LUT_3D_SIZE 2\n", lut),
              kPavError_None);
    std::locale::global(previous);

    EXPECT_EQ(lut.Nodes()[0], (Lut3D::Node{65536, 0, 32768, 0}));
    // A node can hold 65536 for 1.0, but 16 bits cannot, so the flat copy has 65535 there. The nan
    // comes out as 0.
    const std::vector<uint16_t> flat = lut.FlatCopy();
    EXPECT_EQ(std::vector(flat.begin(), flat.begin() + 6),
              (std::vector<uint16_t>{65535, 0, 32768, 0, 65535, 16384}));
}

TEST(CubeReader, RefusesAnotherSizeAndTooFewNodes) {
    Lut3D lut;
    EXPECT_EQ(ReadCube("LUT_3D_SIZE 17\n" + Repeated("0 0 0\n", Lut3D::kNodeCount), lut), kPavError_Internal);
    EXPECT_EQ(ReadCube(Repeated("0 0 0\n", Lut3D::kNodeCount - 1) + "0 0\n", lut), kPavError_Internal);
}

// Tetrahedral interpolation is exact for a LUT whose channels are the least, middle and greatest input.
TEST(Lut3D, InterpolatesInsideTheRightTetrahedron) {
    const auto sorted = [](Rgb32 rgb) {
        std::sort(rgb.begin(), rgb.end());
        return rgb;
    };
    Lut3D lut;
    for (uint32_t i = 0; i < Lut3D::kNodeCount; ++i) {
        lut.SetNode(i, sorted({i % 33 * 2048, i / 33 % 33 * 2048, i / 1089 * 2048}));
    }

    std::mt19937 random(1);
    LutCorners corners{};
    for (int i = 0; i < 3000; ++i) {
        // Every third round starts at 61440, which is node 30, to cover the last two cells up to
        // 65535. The expected values drop the low five bits: 1000 counts as 992.
        const uint32_t base = i % 3 == 0 ? 61440 : random() % 61440;
        Rgb32 rgb{};
        for (uint32_t& channel : rgb) channel = base + random() % 4096;
        ASSERT_TRUE(LookupLut3D(rgb, lut, corners));
        ASSERT_EQ(InterpolateLut3D(rgb, corners), sorted({rgb[0] & ~31U, rgb[1] & ~31U, rgb[2] & ~31U}));
    }
    EXPECT_TRUE(LookupLut3D({65535, 65535, 65536}, lut, corners));
    EXPECT_FALSE(LookupLut3D({0, 70000, 0}, lut, corners));
}

class LutDirectory : public testing::Test {
protected:
    ~LutDirectory() override { fs::remove_all(root_); }

    PavError Load(const std::string& folderName, int lut, const std::string& contents) {
        const fs::path folder = root_ / folderName;
        fs::create_directories(folder);
        // The temporary stream closes at the end of this statement, so the bytes are written
        // before the load reads them.
        std::ofstream(folder / (std::string(kLutNames[lut]) + ".bin"), std::ios::binary) << contents;
        return LoadLutDirectory(folder, luts_, pool_);
    }

    const fs::path root_ = fs::absolute("lut_directory_test");
    WorkerPool pool_{2};
    LutSet luts_;
};

TEST_F(LutDirectory, AMissingFileKeepsItsLutAndADamagedOneLeavesNone) {
    // Each node takes six bytes, low byte first, so 01 02 reads as 0x201. A zero byte would end
    // the literal on its way into the string.
    const std::string whole = Repeated("\x01\x02\x03\x04\x05\x06", Lut3D::kNodeCount);
    ASSERT_EQ(Load("first", 3, whole), kPavError_None);
    // The form is the file's own, whatever its folder is called.
    ASSERT_EQ(Load("grade.cube", 4, whole), kPavError_None);
    EXPECT_EQ(luts_[3]->Nodes().back(), (Lut3D::Node{0x201, 0x403, 0x605, 0}));
    EXPECT_EQ(luts_[4]->Nodes().back(), luts_[3]->Nodes().back());
    EXPECT_EQ(luts_[5], nullptr);

    EXPECT_EQ(Load("short", 3, whole.substr(1)), kPavError_Internal);
    EXPECT_EQ(luts_[3], nullptr);
    EXPECT_NE(luts_[4], nullptr);
}

TEST_F(LutDirectory, AFolderOfALutsNameIsNoFile) {
    ASSERT_EQ(Load("first", 3, Repeated("\x01\x02\x03\x04\x05\x06", Lut3D::kNodeCount)), kPavError_None);
    const fs::path folder = root_ / "folders";
    fs::create_directories(folder / (std::string(kLutNames[3]) + ".bin"));
    EXPECT_EQ(LoadLutDirectory(folder, luts_, pool_), kPavError_None);
    EXPECT_NE(luts_[3], nullptr);
}

}  // namespace
}  // namespace pav
