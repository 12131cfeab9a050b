/*
 * Builds the requests that steer the development chains down different kernel sequences, and pairs
 * them with the names each should launch. Ask turns a mask of features and a downscale into a
 * small frame and its host request. Where a request cannot express a case, the row adds an edit of
 * the frame record. The order of names within a row matters, because the launched kernels are
 * compared with it as a list.
 */
#include "develop_gpu/chains/kernel_roads.h"

#include "develop_gpu/chains/chain_requests.h"
#include "develop_gpu/support/noise_request.h"

namespace pav::test {
namespace {

// Each value is a bit of its own, so Ask takes them joined with |. For example, kHq | kLens |
// kDetail is 1 + 4 + 64 = 69, and has(kLens) finds the 4 in it.
enum Feature : uint32_t {
    kHq = 1,
    kHalfHeight = 2,
    kLens = 4,
    kDebayered = 8,
    kRgbInput = 16,
    kNoMetadata = 32,
    kDetail = 64,
    kHalfLevel = 128,
};

// With no features this describes a 16 by 16 frame of decompressed data with margins of 2,
// developed without downscaling. The features then replace single settings, so a new one needs a
// bit above and a line here.
HostRequest Ask(uint32_t features, uint32_t downscale = kPavDownscaleNone) {
    const auto has = [&](Feature feature) { return (features & feature) != 0; };
    FrameDescription frame =
        DescribeFrame(has(kNoMetadata) ? FrameVariant::kRawCurve : FrameVariant::kFirstPacket);
    frame.halfHeight = has(kHalfHeight);
    frame.imageWidth = 16;
    frame.imageHeight = 16;
    const uint8_t margin = has(kNoMetadata) ? 8 : 2;
    frame.margins = {margin, margin, margin, margin};
    if (has(kLens)) frame.lens = StrongLens();

    HostRequest request =
        NoiseRequest(frame, has(kRgbInput) ? kPavDataType_RGBDebayered : kPavDataType_PAVDecompressed);
    request.resParam.downscale = downscale;
    // The high quality roads develop a 4 by 4 crop, the others the whole frame.
    if (has(kHq)) request.resParam.crop = {0, 0, 4, 4};
    request.devParam.outColorSpace = kPavColorSpace_BT709;
    if (has(kHq)) request.resParam.debayerSetting = kPavDebayer_HighQuality;
    if (has(kDebayered)) request.resParam.outDataType = kPavDataType_RGBDebayered;
    if (has(kDetail)) request.devParam.detailLevel = 5;
    if (has(kHalfLevel)) request.resParam.decodeLevel = kPavDecodeLevel_Half;
    return request;
}

}  // namespace

std::vector<KernelRoad> KernelRoads() {
    // A bar with nothing before it names a kernel that CUDA does not launch. The space in
    // "processFPHG|processFPH |processG16" therefore matters: CUDA expects processFPHG alone,
    // while OpenCL expects processFPH and then processG16. Rows without a bar in a name expect
    // that kernel on both. The last row has null instead of a list, so a reader must check for it
    // before parsing.
    return {
        {"plain", Ask(0), "processABD processCE processF|processFG16"},
        {"debayered", Ask(kDebayered | kLens),
         "processABD processCE processHQ_Dist processPack|processPack16"},
        {"RGB input", Ask(kRgbInput | kLens), "processUnpack processHQ_Dist processF|processFG16"},
        {"decoded at half size", Ask(kHalfLevel),
         "processResizeA|processA processBD processCE processF|processFG16"},
        {"Bayer 1/4", Ask(0, kPavDownscaleBayer4),
         "processResizeA4|processA4 processBD processCE processF|processFG16"},
        {"half height, Bayer 1/2", Ask(kHalfHeight, kPavDownscaleBayer2),
         "processResizeA2|processA2 processBDP processCEP processFPHG|processFPH |processG16"},
        {"half height, rows doubled", Ask(kHalfHeight | kLens),
         "processABDP processCEP processFPHG|processFPH |processG16"},
        {"half height, columns halved", Ask(kHalfHeight, kPavDownscaleHalf),
         "processABDP processCEP processFPIG|processFPI |processG16"},
        {"half height, resized by the host", Ask(kHalfHeight | kLens, kPavDownscaleQuarter),
         "processABDP processCEP |processHQ_Dist processFPG|processFPG16"},

        {"high quality", Ask(kHq | kNoMetadata),
         "correctWB_HQ processHQ_itp1 processHQ_itp2_3 processHQ_itpYUV processHQ_wbRGB processHQ_nr33 "
         "processHQ_Recipe_G|processHQ_Recipe_G16",
         [](PavFrameRecord& frame) { frame.block.cfaPattern = kCfaGRBG; }},
        {"high quality, debayered", Ask(kHq | kDebayered),
         "correctWB_DS1 processHQ_ExpandV processHQ_itp1 processHQ_itp2_3 processHQ_itpYUV processHQ_wbRGB "
         "processHQ_nr33 processHQ_Pack|processHQ_Pack16"},
        {"high quality, lens and detail", Ask(kHq | kLens | kDetail),
         "correctWB_DS1 processHQ_ExpandV correctWB_DS2 processHQ_itp1 processHQ_itp2_3 processHQ_itpYUV "
         "processHQ_wbRGB processHQ_nr33 processHQ_DE_1 processHQ_DE_2 processHQ_Recipe processHQ_Dist "
         "processHQ_Pack|processHQ_Pack16"},
        {"high quality, rows doubled", Ask(kHq | kHalfHeight | kDetail),
         "correctWB_DS1 processHQ_ExpandV processHQ_itp1_41 processHQ_itp2_3_41 processHQ_itpYUV processHQ_H "
         "processHQ_wbRGB processHQ_nr33 processHQ_Recipe_G|processHQ_Recipe_G16"},
        {"high quality, columns halved", Ask(kHq | kHalfHeight | kLens | kDebayered, kPavDownscaleHalf),
         "correctWB_DS1 processHQ_ExpandV correctWB_DS2 processHQ_itp1_41 processHQ_itp2_3_41 "
         "processHQ_itpYUV "
         "processHQ_wbRGB processHQ_nr33 processHQ_Recipe2 processHQ_Dist processHQ_I "
         "processHQ_Pack|processHQ_Pack16"},
        {"pyramid noise reduction", Ask(kHq), nullptr,
         [](PavFrameRecord& frame) { frame.devParam.nrMode = kPavNrMode_Set0; }},
    };
}

}  // namespace pav::test
