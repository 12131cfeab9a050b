#include "develop_cpu/hq/raw_developer.h"

#include <algorithm>
#include <vector>

#include "develop_cpu/common/line_pairs.h"
#include "develop_cpu/common/signal_range.h"
#include "develop_cpu/hq/chain_plan.h"
#include "develop_cpu/hq/chromatic_aberration.h"
#include "develop_cpu/hq/detect_edge.h"
#include "develop_cpu/hq/distortion_process.h"
#include "develop_cpu/hq/fetch_mosaic.h"
#include "develop_cpu/hq/interpolation.h"
#include "develop_cpu/hq/interpolation_yuv.h"
#include "develop_cpu/hq/lapnr/lap_nr.h"
#include "develop_cpu/hq/median_filter.h"
#include "develop_cpu/hq/pack_process.h"
#include "develop_cpu/hq/raw_transfer.h"
#include "develop_cpu/hq/recipe_process.h"
#include "develop_cpu/hq/resize_process.h"
#include "develop_cpu/hq/resize_process_h.h"
#include "develop_cpu/hq/step_chain.h"
#include "develop_cpu/hq/white_balance.h"
#include "develop_cpu/hq/white_balance_rgb.h"

namespace pav {
namespace {

bool TakesMosaicToPicture(const PavResParam& request) {
    const uint32_t in = request.inDataType;
    const uint32_t out = request.outDataType;
    return (in == kPavDataType_TEV || in == kPavDataType_PAVCompressed ||
            in == kPavDataType_PAVDecompressed) &&
           (out == kPavDataType_RGBDebayered || out == kPavDataType_RGBLUTApplied);
}

void WriteBlackRows(const RgbRowSink& sink, int firstRow, const PavRect& validRect) {
    const std::vector<uint16_t> black(validRect.width);
    for (int y = firstRow; y < static_cast<int>(validRect.height); ++y) {
        sink.WriteRow(y, {black.data(), black.data(), black.data()});
    }
}

}  // namespace

struct PavHQ_RawDeveloper::State {
    WorkerPool& pool;
    std::vector<PavHQProcContext> contexts;
    PavHQ_LapNR::Planes pyramidPlanes;
    PlaneTriple distortedPlanes;
    std::vector<uint16_t> halvedMosaic;

    RawMosaic PrepareHQChainInput(const RawMosaic& stored, bool averageLinePairs);
    StepChain BuildHQChain(const PavFrameRecord& frame, const RawMosaic& mosaic, const ChainPlan& plan);
    void RunHQChain(const PavFrameRecord& frame, const RawMosaic& mosaic, const ChainPlan& plan,
                    const RgbRowSink& sink);
};

RawMosaic PavHQ_RawDeveloper::State::PrepareHQChainInput(const RawMosaic& stored, bool averageLinePairs) {
    if (!averageLinePairs) return stored;
    const size_t width = stored.Width();
    halvedMosaic.resize(width * stored.Height());
    for (int y = 0; y < stored.Height(); ++y) {
        const std::span row(halvedMosaic.data() + y * width, width);
        const uint16_t* samples = stored.Run(y, 0, row);
        if (samples != row.data()) std::copy_n(samples, width, row.begin());
    }
    const int rows = AverageLinePairs(halvedMosaic, stored.Width(), stored.Height() - 2);
    const auto* bytes = reinterpret_cast<const uint8_t*>(halvedMosaic.data());
    return {{bytes, halvedMosaic.size() * sizeof(uint16_t)}, stored.Width(), rows, 16};
}

StepChain PavHQ_RawDeveloper::State::BuildHQChain(const PavFrameRecord& frame, const RawMosaic& mosaic,
                                                  const ChainPlan& plan) {
    const PavDevelopBlock& block = frame.block;
    const tagLensCorrectionInfo& lens = block.lensInfo;
    const bool hasLensData = block.metadataMode == kMetadataFull;
    const bool withDetail = AppliesRecipe(frame) && PavHQ_DetectEdge::HasDetail(plan.tuning);
    // Only the white balance after the demosaic can take linear raw and the pyramid's colour differences.
    const bool denoisedColor = plan.pyramid && !plan.balanceFirst;
    StepChain chain(pool, contexts);

    // On the mosaic.
    chain.Add<PavHQ_FetchMosaic>(frame, mosaic, plan.window);
    if (plan.pyramid) chain.Add<PavHQ_LapNR>(frame, plan.mosaicBand, pyramidPlanes);
    if (hasLensData && PavHQ_ChromaticAberration::IsWanted(lens)) {
        chain.Add<PavHQ_ChromaticAberration>(lens, block.cfaPattern,
                                             plan.window.Grown(kMirroredBorder, kMirroredBorder));
    }
    if (!denoisedColor && block.gammaType == kPavGamma_Raw) chain.Add<PavHQ_RawTransfer>();
    if (plan.balanceFirst) chain.Add<PavHQ_WhiteBalance>(frame);
    chain.Add<PavHQ_Interpolation>(plan.tuning, block.cfaPattern, frame.devParam.nrMode);
    chain.Add<PavHQ_InterpolationYUV>(block.cfaPattern, denoisedColor);

    // On luma and chroma.
    if (plan.expandEarly) chain.Add<PavHQ_ResizeProcess>(plan.balanceFirst ? ClipLevel(frame) : kMax14Bit);
    if (!plan.balanceFirst) chain.Add<PavHQ_WhiteBalanceRGB>(frame, denoisedColor);
    if (!plan.pyramid) chain.Add<PavHQ_MedianFilter>(plan.tuning);
    if (plan.expandLate) chain.Add<PavHQ_ResizeProcess>(ClipLevel(frame));
    if (withDetail) chain.Add<PavHQ_DetectEdge>(plan.tuning, block);
    if (AppliesRecipe(frame)) {
        chain.Add<PavHQ_RecipeProcess>(frame, withDetail);
    } else {
        chain.Add<PavHQ_PackProcess>(block);
    }

    // On the finished colours.
    if (hasLensData && lens.distortionOn != 0) {
        chain.Add<PavHQ_Distortion>(lens, plan.expandedWindow, plan.bandWithMargins, distortedPlanes);
    }
    if (plan.reduceColumns) chain.Add<PavHQ_ResizeProcess_H>(plan.picture.left);
    return chain;
}

void PavHQ_RawDeveloper::State::RunHQChain(const PavFrameRecord& frame, const RawMosaic& mosaic,
                                           const ChainPlan& plan, const RgbRowSink& sink) {
    BuildHQChain(frame, mosaic, plan).Run(plan.picture, [&](PavHQProcContext& context, const Area& strip) {
        for (int y = strip.top; y < strip.bottom; ++y) {
            sink.WriteRow(y - plan.picture.top, context.PlanesAt(strip.left, y));
        }
    });
}

PavHQ_RawDeveloper::PavHQ_RawDeveloper(WorkerPool& pool)
    : state_(std::make_unique<State>(State{pool, std::vector<PavHQProcContext>(pool.WorkerCount())})) {}

PavHQ_RawDeveloper::~PavHQ_RawDeveloper() = default;

PavError PavHQ_RawDeveloper::Develop(const PavFrameRecord& frame, const RawMosaic& mosaic,
                                     const RgbRowSink& sink) {
    if (!TakesMosaicToPicture(frame.resParam)) return kPavError_InvalidParameter;
    const bool averageLinePairs = AveragesLinePairs(frame.resParam);
    const RawMosaic input = state_->PrepareHQChainInput(mosaic, averageLinePairs);
    const ChainPlan plan = PlanHQChain(frame, input.Width(), input.Height(), averageLinePairs);
    if (plan.window.Empty()) return kPavError_InvalidParameter;

    if (!plan.picture.Empty()) state_->RunHQChain(frame, input, plan, sink);
    WriteBlackRows(sink, std::max(plan.picture.Height(), 0), frame.block.validRect);
    return kPavError_None;
}

}  // namespace pav
