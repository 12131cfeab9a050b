/*
 * Develops one frame by planning its chain, adding the steps that the plan and block call for, and
 * running them strip by strip into the row sink. PrepareHQChainInput drives this: it averages line
 * pairs where asked, rejects an empty window, runs the chain and lets zero rows follow the
 * picture. State carries worker contexts, large planes and correction tables from frame to frame.
 * Since a run changes them without a lock, one developer handles one frame at a time.
 */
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

struct PavHQ_RawDeveloper::State {
    explicit State(WorkerPool& workers) : pool(workers), contexts(workers.WorkerCount()) {}

    WorkerPool& pool;
    std::vector<PavHQProcContext> contexts;  // one for each worker
    PavHQ_LapNR::Planes pyramidPlanes;
    PlaneTriple distortedPlanes;
    LazyBuffer averagedMosaic{kPlaneBufferBytes};
    RawCorrection::Cache rawTables;
    int fixedStripRows = 0;
    std::vector<StripPlan> stripPlans;

    StepChain BuildHQChain(const PavFrameRecord& frame, const RawMosaic& mosaic, const ChainPlan& plan,
                           bool leaveLastCurve, CurveRef& leftCurve);
    void RunHQChain(const PavFrameRecord& frame, const RawMosaic& mosaic, const ChainPlan& plan,
                    const RgbRowSink& sink);
};

// `leftCurve` receives the curve that the output step leaves, when `leaveLastCurve` lets it.
StepChain PavHQ_RawDeveloper::State::BuildHQChain(const PavFrameRecord& frame, const RawMosaic& mosaic,
                                                  const ChainPlan& plan, bool leaveLastCurve,
                                                  CurveRef& leftCurve) {
    const PavDevelopBlock& block = frame.block;
    const tagLensCorrectionInfo& lens = block.lensInfo;
    // The detail step and the recipe step share this flag, so that the recipe reads the edge
    // buffer only when PavHQ_DetectEdge is in the chain.
    const bool withDetail = !IsDebayeredOutput(frame) && PavHQ_DetectEdge::HasDetail(plan.tuning);
    // Only the white balance after the demosaic can take linear raw and the pyramid's colour differences.
    const bool denoisedColor = plan.pyramid && !plan.balanceFirst;
    // A doubled strip has its half in whole Bayer pairs.
    const int granularity = plan.expandEarly || plan.expandLate ? 4 : 2;
    StepChain chain(pool, contexts, {.granularity = granularity, .fixed = fixedStripRows});

    // On the mosaic.
    const bool corrected = PavHQ_ChromaticAberration::IsWanted(block);
    // The transfer is for linear raw alone, and is left out when the white balance is to take
    // linear samples with denoised colour.
    const bool transferred = !denoisedColor && block.gammaType == kPavGamma_Raw;
    // Straight after the fetch, the transfer can go into the correction's tables.
    const bool foldable = transferred && !plan.pyramid && !corrected;
    // The reference is used again after further steps were added, so the chain has to keep its
    // steps at fixed addresses.
    const PavHQ_FetchMosaic& fetch = chain.Add<PavHQ_FetchMosaic>(
        frame, mosaic, plan.window, rawTables,
        foldable ? std::span<const uint16_t>(RawTransferTable()) : std::span<const uint16_t>{});
    if (plan.pyramid) chain.Add<PavHQ_LapNR>(frame, plan.mosaicBand, pyramidPlanes);
    if (corrected) {
        chain.Add<PavHQ_ChromaticAberration>(lens, block.cfaPattern,
                                             plan.window.Grown(kMirroredBorder, kMirroredBorder));
    }
    // The fetch may have been offered the curve and still not have folded it, for want of tables.
    // Asking it, rather than testing `foldable`, keeps the transfer from being applied twice or
    // not at all.
    if (transferred && !fetch.FoldsCurve()) chain.Add<PavHQ_RawTransfer>();
    if (plan.balanceFirst) chain.Add<PavHQ_WhiteBalance>(frame);
    chain.Add<PavHQ_Interpolation>(plan.tuning, block.cfaPattern, frame.devParam.nrMode);
    chain.Add<PavHQ_InterpolationYUV>(block.cfaPattern, denoisedColor);

    // On luma and chroma.
    if (plan.expandEarly) chain.Add<PavHQ_ResizeProcess>(plan.balanceFirst ? ClipLevel(frame) : kMax14Bit);
    // Exactly one of the two white balances is in the chain: on the mosaic with `balanceFirst`,
    // otherwise here.
    if (!plan.balanceFirst) chain.Add<PavHQ_WhiteBalanceRGB>(frame, denoisedColor);
    // The median filter stands in where the pyramid does not run; the two are never combined.
    if (!plan.pyramid) chain.Add<PavHQ_MedianFilter>(plan.tuning);
    if (plan.expandLate) chain.Add<PavHQ_ResizeProcess>(ClipLevel(frame));
    if (withDetail) chain.Add<PavHQ_DetectEdge>(plan.tuning, block);
    // The steps on the finished colours read them whole.
    leaveLastCurve = leaveLastCurve && !CorrectsDistortion(block) && !plan.reduceColumns;
    // The output step hands back a curve only if it was allowed to leave one. Otherwise
    // `leftCurve` becomes empty and the planes are final.
    if (IsDebayeredOutput(frame)) {
        leftCurve = chain.Add<PavHQ_PackProcess>(block, leaveLastCurve).LeftCurve();
    } else {
        leftCurve = chain.Add<PavHQ_RecipeProcess>(frame, withDetail, leaveLastCurve).LeftCurve();
    }

    // On the finished colours.
    if (CorrectsDistortion(block)) {
        chain.Add<PavHQ_Distortion>(lens, plan.expandedWindow, plan.bandWithMargins, distortedPlanes);
    }
    if (plan.reduceColumns) chain.Add<PavHQ_ResizeProcess_H>(plan.picture.left);
    return chain;
}

void PavHQ_RawDeveloper::State::RunHQChain(const PavFrameRecord& frame, const RawMosaic& mosaic,
                                           const ChainPlan& plan, const RgbRowSink& sink) {
    CurveRef leftCurve;
    // Building the chain fills `leftCurve`, so it must be complete before the run, whose callback
    // attaches that curve to each row.
    const StepChain chain = BuildHQChain(frame, mosaic, plan, sink.TakesCurves(), leftCurve);
    stripPlans = chain.Run(plan.picture, [&](PavHQProcContext& context, const Area& strip) {
        for (int y = strip.top; y < strip.bottom; ++y) {
            RgbRow row = context.PlanesAt(strip.left, y);
            row.curve = leftCurve.values;
            // The sink counts rows from the picture's top: with a top of 8, row 10 of the frame is
            // written as row 2.
            sink.WriteRow(y - plan.picture.top, row);
        }
    });
}

// The pool is held by reference and has to outlive the developer.
PavHQ_RawDeveloper::PavHQ_RawDeveloper(WorkerPool& pool) : state_(std::make_unique<State>(pool)) {}

// Defined here because destroying the unique_ptr needs the complete State, which the header only
// declares.
PavHQ_RawDeveloper::~PavHQ_RawDeveloper() = default;

PavError PavHQ_RawDeveloper::PrepareHQChainInput(const PavFrameRecord& frame, const RawMosaic& mosaic,
                                                 const RgbRowSink& sink) {
    // Clearing first means that a rejected frame, or one with an empty picture, does not report
    // the strips of the frame before it.
    state_->stripPlans.clear();
    const bool averaged = AveragesLinePairs(frame.resParam);
    const RawMosaic input = averaged ? WithAveragedLinePairs(mosaic, state_->averagedMosaic) : mosaic;
    const ChainPlan plan = PlanHQChain(frame, input.Width(), input.Height(), averaged);
    if (plan.window.Empty()) return kPavError_InvalidParameter;

    // An empty picture in a window that is not empty is no error: the chain is skipped and the
    // sink gets zero rows alone.
    if (!plan.picture.Empty()) state_->RunHQChain(frame, input, plan, sink);
    // An empty picture may have a negative height, so the number of rows already written is held
    // at 0 or more.
    WriteZeroRows(sink, std::max(plan.picture.Height(), 0), frame.block.validRect);
    return kPavError_None;
}

void PavHQ_RawDeveloper::FixStripRows(int rows) {
    state_->fixedStripRows = rows;
}

// The reference stays valid as long as the developer, but the next frame replaces what it shows.
const std::vector<StripPlan>& PavHQ_RawDeveloper::StripPlans() const {
    return state_->stripPlans;
}

}  // namespace pav
