/*
 * Decides, before any pixel is touched, how the high-quality chain will treat a frame: which
 * optional steps run, with what tuning, and over which areas. `PlanHQChain` first settles whether
 * rows are doubled, since the filter gains and the vertical scale of the areas depend on it.
 * `PlacePicture` then derives the areas from the readout window and the block's margins and
 * rectangles.
 */
#include "develop_cpu/hq/chain_plan.h"

#include <algorithm>

#include "develop_cpu/tuning_library.h"

namespace pav {
namespace {

struct RowDoubling {
    bool expand;
    bool tunedGains;  // the tuning library's two filter gains hold
};

// A half-height frame without downscaling is doubled unless the tuning property asks to keep it,
// and keeps the tuned gains only when it is not doubled...
RowDoubling ChooseRowDoubling(const PavFrameRecord& frame) {
    if (frame.block.halfHeight) {
        const bool keepHalfHeight = TunedValue(TuningProperty::kKeepHalfHeight, 0) == 1;
        if (frame.block.scaleMode == kPavDownscaleNone) return {!keepHalfHeight, !keepHalfHeight};
        return {false, keepHalfHeight};
    }
    return {frame.resParam.debayerSetting == kDebayerHqHalvedExpanded && !frame.block.is4096x1080, true};
}

// The order matters: the detail level is set before the overrides are applied, while the unity
// gains and the zero detail level of half-height frames come after them and so have the last word.
PavHQTuningBlock Tune(const PavFrameRecord& frame, PavHQTuningBlock tuning, bool tunedGains) {
    tuning.detailLevel = static_cast<int32_t>(frame.devParam.detailLevel);
    ApplyHQParamOverrides(tuning);
    if (!tunedGains) tuning.interpGain = tuning.edgeGain = PavHQTuningBlock::kUnityFilterGain;
    if (frame.block.halfHeight) tuning.detailLevel = 0;
    return tuning;
}

Area ReadoutArea(const PavDevelopBlock& block, int mosaicWidth, int mosaicRows, bool linePairsAveraged) {
    // The minimum is taken on unsigned values, so a huge skip count becomes the full width instead
    // of a negative number.
    const int skipped = static_cast<int>(std::min<uint32_t>(block.skipColumns, mosaicWidth));
    const int top = std::max(block.periphHeight, 0);
    // Line pairs are averaged in groups of four rows, and a group that touches the strip is spoilt by it.
    return {std::max(block.periphWidth, 0), linePairsAveraged ? (top + 3) / 4 * 2 : top,
            mosaicWidth - skipped, mosaicRows};
}

void PlacePicture(const PavDevelopBlock& block, bool linePairsAveraged, ChainPlan& plan) {
    const int stretch = plan.expandEarly || plan.expandLate ? 2 : 1;
    // Doubling and averaging cancel out: 1080 rows become 2160 when doubled, 540 when averaged,
    // and stay 1080 with both.
    const auto scaled = [&](int rows) { return rows * stretch / (linePairsAveraged ? 2 : 1); };
    const auto toInt = [](uint32_t value) { return static_cast<int>(value); };

    const int left = block.periphWidth + block.marginLeft + toInt(block.srcRect.x);
    const int top = scaled(block.periphHeight + block.marginTop + toInt(block.srcRect.y));
    const Area band{left, top, left + toInt(block.srcRect.width), top + scaled(toInt(block.srcRect.height))};
    const int marginLeft = std::clamp(block.marginLeft, 0, plan.window.Width());
    const int marginTop = std::clamp(block.marginTop, 0, plan.window.Height());
    // This area counts mosaic rows, before any doubling, so the stretch is divided out again. It
    // grows by the larger of margin and mirrored border, whereas `bandWithMargins` grows by their
    // sum.
    plan.mosaicBand = Area{band.left, band.top / stretch, band.right, band.bottom / stretch}.Grown(
        std::max(marginLeft, kMirroredBorder), std::max(marginTop, kMirroredBorder));
    plan.bandWithMargins = band.Grown(marginLeft + kMirroredBorder, scaled(marginTop) + kMirroredBorder);
    plan.expandedWindow = {plan.window.left, plan.window.top * stretch, plan.window.right,
                           plan.window.bottom * stretch};

    const PavRect& valid = block.validRect;
    // The valid rectangle is relative to the band and its rows are not scaled. Its bottom is cut
    // off at the end of the band.
    plan.picture = {left + toInt(valid.x), top + toInt(valid.y), left + toInt(valid.x + valid.width),
                    std::min(top + toInt(valid.y + valid.height), band.bottom)};
}

}  // namespace

ChainPlan PlanHQChain(const PavFrameRecord& frame, int mosaicWidth, int mosaicRows, bool linePairsAveraged) {
    const PavDevelopBlock& block = frame.block;
    const RowDoubling doubling = ChooseRowDoubling(frame);
    // The built-in resize mode, not the tuned one, chooses between early and late doubling, so at
    // most one of the two flags is set and overrides do not move the step.
    const PavHQTuningBlock builtIn = BuildHQParamContext(block, frame.devParam.nrMode);
    ChainPlan plan{.tuning = Tune(frame, builtIn, doubling.tunedGains),
                   .pyramid = frame.devParam.nrMode != kPavNrMode_Off && !block.halfHeight,
                   .balanceFirst = frame.resParam.debayerSetting == kDebayerHqBalanceFirst,
                   .expandEarly = doubling.expand && builtIn.resizeMode != 0,
                   .expandLate = doubling.expand && builtIn.resizeMode == 0,
                   .reduceColumns = block.halfHeight && block.scaleMode == kPavDownscaleHalf,
                   .window = ReadoutArea(block, mosaicWidth, mosaicRows, linePairsAveraged)};
    // An empty window gets no placement; `std::clamp` in there needs a width and height that are
    // not negative.
    if (!plan.window.Empty()) PlacePicture(block, linePairsAveraged, plan);
    return plan;
}

}  // namespace pav
