// The LUT files that the build leaves beside the library, judged against the library's own tone curves and
// against published conversions.

#include <algorithm>
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "core/lut_directory.h"
#include "core/tone_curves.h"
#include "core/transfer_functions.h"
#include "platform/paths.h"

namespace pav::test {
namespace {

using Rgb = std::array<double, 3>;

// Loads the whole LUT set afresh for each test from the folder beside the test executable, so the
// tests judge the files as the library itself would read them.
class GeneratedLuts : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(LoadLutDirectory(HostExecutablePath(kLutFolderName), luts_, pool_), kPavError_None);
        // Named dereferences the entries unchecked, so a null one has to end the test here; a
        // fatal failure in SetUp keeps the test body from running.
        ASSERT_EQ(std::count(luts_.begin(), luts_.end(), nullptr), 0);
    }

    const Lut3D& Named(std::string_view name) const {
        // The set is indexed in the order of kLutNames. A name that is not listed gives the index
        // one past the last name, which at() refuses as long as the set holds one entry per name.
        return *luts_.at(std::find(kLutNames.begin(), kLutNames.end(), name) - kLutNames.begin());
    }

    WorkerPool pool_;
    LutSet luts_;
};

const Lut3D::Node& NodeAt(const Lut3D& lut, int r, int g, int b) {
    // Red runs fastest and blue slowest, as in the files. With 33 points, node (1, 2, 3) is at (3
    // * 33 + 2) * 33 + 1 = 3334.
    return lut.Nodes()[(b * Lut3D::kPoints + g) * Lut3D::kPoints + r];
}

Rgb32 Apply(const Lut3D& lut, const Rgb32& rgb) {
    LutCorners corners{};
    // A fatal assertion cannot be used in a function that returns a value, so the corners start
    // zeroed and stay defined if the lookup fails.
    EXPECT_TRUE(LookupLut3D(rgb, lut, corners));
    return InterpolateLut3D(rgb, corners);
}

TEST_F(GeneratedLuts, KeepGreyGreyAndInOrder) {
    for (const std::string_view name : kLutNames) {
        SCOPED_TRACE(name);
        uint32_t darker = 0;
        for (int i = 0; i < Lut3D::kPoints; ++i) {
            const Lut3D::Node& grey = NodeAt(Named(name), i, i, i);
            EXPECT_NEAR(grey[0], grey[1], 1) << i;
            EXPECT_NEAR(grey[2], grey[1], 1) << i;
            // Equal neighbors pass, because codes clipped at either end of the target range
            // repeat.
            EXPECT_GE(grey[1], darker) << i;
            darker = grey[1];
        }
    }
}

TEST_F(GeneratedLuts, LeaveGreyAloneWhereTheGammaStays) {
    for (const char* name :
         {"Mirel_OrsanLog-to-DCIP3_OrsanLog_V1", "TolvanGamut_OrsanLog2-to-BT709_OrsanLog2_V2",
          "TolvanGamut_ST2084-to-BT2020_ST2084_V1", "TolvanGamut_BT2100HLG-to-BT2020_BT2100HLG_V2"}) {
        // The last node is left out: it stands for 32 * 2048 = 65536, which a 16-bit code cannot
        // hold.
        for (int i = 0; i < Lut3D::kPoints - 1; ++i) {
            EXPECT_NEAR(NodeAt(Named(name), i, i, i)[1], i * 2048, 1) << name << " node " << i;
        }
    }
}

// Grey is the same in every gamut, so it must not change when a host turns the gamut conversion on.
TEST_F(GeneratedLuts, GiveGreyTheCodeOfTheMatchingOutputCurve) {
    using enum CurveFamily;
    const struct {
        const char* name;
        CurveFamily toneCurve;
        CurveFamily outputCurve;
    } cases[] = {
        {"TolvanGamut_OrsanLog-to-BT709_BT709_V1", kCurveLog14, kStaticCurveBT709},
        {"BT2020_OrsanLog-to-BT2020_Halvo_V1", kCurveLog14, kStaticCurveWide},
        {"Mirel_OrsanLog-to-DCIP3_DCI_V1", kCurveLog14, kStaticCurveRolloff},
        {"TolvanGamut_OrsanLog2-to-BT2020_BT709_V1", kStepLog2, kStepBT709},
        {"TolvanGamut_OrsanLog2-to-BT709_Halvo_V2", kStepLog2, kStepWide},
        {"TolvanGamut_OrsanLog2-to-DCIP3_DCI_V2", kStepLog2, kStepRolloff},
        {"TolvanGamut_OrsanLog2-to-DCIP3_OrsanLog3_V1", kStepLog2, kStepLog3},
    };
    const ToneCurveTables curves(pool_);
    for (const auto& c : cases) {
        for (const int linear : {1200, 1500, 2000, 2800}) {
            const uint32_t code = curves.Get(c.toneCurve)[linear];
            // The code mostly falls between two nodes, so this also covers the interpolation. Both
            // curves are read at the same linear index, and 250 codes are about 0.4 % of the
            // 16-bit scale.
            EXPECT_NEAR(Apply(Named(c.name), {code, code, code})[1], curves.Get(c.outputCurve)[linear], 250)
                << c.name << " at " << linear;
        }
    }
}

Rgb Times(const std::array<Rgb, 3>& m, const Rgb& v) {
    Rgb result{};
    for (int i = 0; i < 3; ++i) result[i] = m[i][0] * v[0] + m[i][1] * v[1] + m[i][2] * v[2];
    return result;
}

Rgb DecodeLog2(double r, double g, double b) {
    // Undoes the legal range of the encoding: code 4096 is signal 0 and 4096 + 56064 = 60160 is
    // signal 1.
    const auto decode = [](double code) { return OrsanLog2ToLinear((code - 4096) / 56064); };
    return {decode(r), decode(g), decode(b)};
}

TEST_F(GeneratedLuts, ConvertColorsAsThePublishedMatricesDo) {
    // Each row adds up to 1 within rounding, so equal components stay equal.
    const std::array<Rgb, 3> tolvanToAces = {
        {{0.76306, 0.14902, 0.08791}, {0.00366, 1.10696, -0.11062}, {-0.00941, -0.21838, 1.22779}}};
    const struct {
        const char* name;
        std::array<Rgb, 3> fromAces;
    } cases[] = {
        {"TolvanGamut_OrsanLog2-to-BT709_OrsanLog2_V1",
         {{{2.52169, -1.13413, -0.38756}, {-0.27648, 1.37272, -0.09624}, {-0.01538, -0.15298, 1.16835}}}},
        {"TolvanGamut_OrsanLog2-to-BT2020_OrsanLog2_V2",
         {{{1.49041, -0.26617, -0.22424}, {-0.08017, 1.18217, -0.10200}, {0.00323, -0.03478, 1.03155}}}},
    };
    for (const auto& c : cases) {
        for (const auto& [r, g, b] : {std::array{16, 13, 12}, {13, 15, 12}, {12, 13, 16}}) {
            const Lut3D::Node& node = NodeAt(Named(c.name), r, g, b);
            const Rgb got = DecodeLog2(node[0], node[1], node[2]);
            // The comparison is made in linear light at exact nodes, so no interpolation enters.
            // The inner product runs first, from the camera gamut to ACES, and the outer one goes
            // on to the target.
            const Rgb expected =
                Times(c.fromAces, Times(tolvanToAces, DecodeLog2(r * 2048, g * 2048, b * 2048)));
            for (int i = 0; i < 3; ++i) EXPECT_NEAR(got[i], expected[i], 3e-4) << c.name;
        }
    }
}

}  // namespace
}  // namespace pav::test
