/*
 * Runs the optics checks against the host process, through a `develop_` that sends each request to
 * GetImage. The fixture makes all of it anew for each test.
 */
#include <iostream>

#include <gtest/gtest.h>

#include "scenes/optics_scenes.h"

namespace pav::test {
namespace {

class CpuOptics : public testing::Test {
protected:
    // Declared first, so it is constructed before the process and destroyed after it.
    InitializedSdk sdk_;
    HostProcess process_;
    Developer develop_ = [this](const HostRequest& request) { return process_.GetImage(request); };
};

TEST_F(CpuOptics, StandardChainCorrectsTheLens) {
    ExpectFallOffCorrected(kPavDebayer_Standard, develop_);
    ExpectDistortionCorrected(kPavDebayer_Standard, develop_);
}

TEST_F(CpuOptics, HighQualityChainCorrectsTheLens) {
    ExpectFallOffCorrected(kPavDebayer_HighQuality, develop_);
    ExpectDistortionCorrected(kPavDebayer_HighQuality, develop_);
    ExpectFringesCorrected(develop_);
}

TEST_F(CpuOptics, DetailSharpensEdgesOnly) {
    ExpectDetailSharpensEdgesOnly(develop_);
}

TEST_F(CpuOptics, HighQualityChainKeepsMoreDetailThanBilinearInterpolation) {
    const double bilinear = BilinearFineDetailPsnr();
    const double standard = FineDetailPsnr(kPavDebayer_Standard, develop_);
    const double highQuality = FineDetailPsnr(kPavDebayer_HighQuality, develop_);
    std::cout << "PSNR in dB: bilinear " << bilinear << ", standard " << standard << ", high quality "
              << highQuality << '\n';
    // Only the high-quality chain has a bound, 1 dB above bilinear. The standard chain's figure is
    // just printed.
    EXPECT_GT(highQuality, bilinear + 1);
}

}  // namespace
}  // namespace pav::test
