/*
 * Checks the row version of the 3D LUT against the single-pixel lookup, and then the chain of tone
 * curve, output curve and LUT. The first test repeats the same random pixels at each processor
 * level and expects identical results. The second uses simple curves, so that each result tells
 * which stages ran and in what order.
 */
#include "develop_cpu/common/curves_and_lut.h"

#include <algorithm>
#include <random>

#include <gtest/gtest.h>

#include "platform/processor.h"

namespace pav::test {
namespace {

TEST(ApplyLut3D, AgreesWithTheLookupOfSinglePixelsAtEveryLevel) {
    std::minstd_rand random(3);
    Lut3D lut;
    const auto node = [&] { return random() % 50 == 0 ? Lut3D::kMaxNodeValue : uint32_t(random() % 65537); };
    for (int i = 0; i < Lut3D::kNodeCount; ++i) lut.SetNode(i, {node(), node(), node()});

    // Half the values come from a few, so that fractions tie and cells end.
    constexpr std::array<uint16_t, 6> kTelling = {0, 2047, 2048, 32 * 20, 2048 * 31 + 32 * 20, 65535};
    // 5003 is not a multiple of 8, 16 or 32, so some pixels are left over after whole vectors of
    // those sizes.
    constexpr int kCount = 5003;
    std::array<std::vector<uint16_t>, 3> in;
    for (std::vector<uint16_t>& channel : in) {
        for (int x = 0; x < kCount; ++x) {
            channel.push_back(random() % 2 == 0 ? kTelling[random() % 6] : random());
        }
    }
    for (const CpuLevel level : {CpuLevel::kBaseline, CpuLevel::kAvx2, CpuLevel::kAvx512}) {
        LimitCpuLevel(level);
        // The LUT is applied in place, so each level needs a fresh copy, and the input stays for
        // the reference lookup.
        auto out = in;
        ApplyLut3D(lut, {out[0].data(), out[1].data(), out[2].data()}, kCount);
        for (int x = 0; x < kCount; ++x) {
            const Rgb32 rgb = {in[0][x], in[1][x], in[2][x]};
            LutCorners corners;
            ASSERT_TRUE(LookupLut3D(rgb, lut, corners));
            ASSERT_EQ((Rgb32{out[0][x], out[1][x], out[2][x]}), InterpolateLut3D(rgb, corners)) << x;
        }
    }
}

// The tone curve doubles and the output curve adds 30000. The LUT halves what is a multiple of 32.
TEST(CurvesAndLut, AppliesTheStagesThatTheSwitchesAndTheGammaAskFor) {
    std::vector<uint16_t> tone(16384);
    std::vector<uint16_t> output(65536);
    for (size_t i = 0; i < tone.size(); ++i) tone[i] = 2 * i;
    for (size_t i = 0; i < output.size(); ++i) output[i] = i + 30000;
    const auto lut = std::make_shared<Lut3D>();
    for (uint32_t i = 0; i < Lut3D::kNodeCount; ++i) lut->SetNode(i, {i % 33 * 1024, 0, 0});

    struct Case {
        bool lutRequired, halvoLutRequired, outputCurveRequired;
        uint32_t outGamma;
        uint16_t in, out;
        bool withLut = true;
    };
    // 16008 shows the order: the tone curve gives 32016, the output curve 62016, and the LUT
    // halves that to 31008. With kPavGamma_BT2100HLG the value before the LUT is 60160, so the
    // result is 30080. An input of 65535 uses the last tone entry, 32766, and ends at 62766. A
    // required LUT without a table still brings in the tone curve.
    constexpr Case kCases[] = {
        {false, false, false, kPavGamma_BT709, 1000, 1000},
        {false, false, true, kPavGamma_BT709, 1000, 31000},
        {false, false, true, kPavGamma_BT2100PQ, 1000, 32000},
        {false, false, true, kPavGamma_LegalHLG, 16000, 62000},
        {false, false, true, kPavGamma_ST2084, 65535, 62766},
        {true, false, false, kPavGamma_BT709, 1024, 1024},
        {false, true, false, kPavGamma_HalvoByLut, 1024, 1024},
        {true, false, true, kPavGamma_DisplayPQ, 16008, 31008},
        {true, false, true, kPavGamma_BT2100HLG, 16008, 30080},
        {true, false, true, kPavGamma_BT2100HLG, 16008, 60160, false},
        {true, false, true, kPavGamma_BT2100PQ, 16008, 62016, false},
        {true, false, false, kPavGamma_BT709, 16008, 32016, false},
    };
    PavDevelopBlock block;
    block.toneCurve.values = tone;
    block.outputCurve.values = output;
    block.lut3d.table = lut;
    for (const Case& test : kCases) {
        block.lutRequired = test.lutRequired;
        block.halvoLutRequired = test.halvoLutRequired;
        block.outputCurveRequired = test.outputCurveRequired;
        block.lut3d.table = test.withLut ? lut : nullptr;
        const CurvesAndLut stages(block, test.outGamma);
        std::array rgb = {test.in, test.in, test.in};
        stages.Apply({&rgb[0], &rgb[1], &rgb[2]}, 1);
        EXPECT_EQ(rgb[0], test.out) << "case " << &test - kCases;

        // What is left to the packer ends the same.
        std::array left = {test.in, test.in, test.in};
        stages.Apply({&left[0], &left[1], &left[2]}, 1, true);
        const CurveRef last = stages.LastCurve();
        // The tone curve has only 16384 entries, so a larger value must take the last one. Without
        // a remaining curve the value is already final.
        EXPECT_EQ(last ? last[std::min<size_t>(left[0], last.values.size() - 1)] : left[0], test.out)
            << "case " << &test - kCases;
    }
}

}  // namespace
}  // namespace pav::test
