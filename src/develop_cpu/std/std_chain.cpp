/*
 * Takes one frame through the whole chain: geometry, settings and plan are fixed first, then
 * workers pull strips of rows and write finished rows to the sink. Without distortion a single
 * sweep carries every strip from input to output. With it, a first sweep fills shared planes and a
 * second one reads them. Each worker builds its own passes on its own row pool, while the
 * geometry, settings, preprocessing and colour are shared and must be ready before a sweep starts.
 */
#include "develop_cpu/std/std_chain.h"

#include <algorithm>
#include <atomic>

#include "develop_cpu/common/line_pairs.h"
#include "develop_cpu/std/demosaic.h"
#include "develop_cpu/std/distortion.h"
#include "develop_cpu/std/output_rows.h"
#include "develop_cpu/std/split_rgb.h"

namespace pav {
namespace {

using SourceUser = FunctionRef<void(StdRowSource&)>;
/// Hands a worker one strip of rows after another, until none is left.
using StripQueue = FunctionRef<void(FunctionRef<void(Extent)>)>;

// One frame on its way through the chain.
class StdRun {
public:
    // The members are built in the order of their declaration, and later ones read earlier ones:
    // the plan needs the geometry and the settings, and the source width needs the plan.
    StdRun(StdChainContext& context, const PavFrameRecord& frame, const RawMosaic& input,
           const RgbRowSink& sink)
        : context_(context),
          frame_(frame),
          input_(input),
          sink_(sink),
          geometry_(MakeStdGeometry(frame, input.Height())),
          settings_(MakeStdSettings(frame)),
          plan_(PlanStdChain(frame, geometry_, settings_)),
          preprocess_(frame, geometry_, settings_),
          width_(static_cast<int>(frame.block.validRect.width)),
          sourceWidth_(StdOutputRows::SourceWidth(plan_.resize, width_)) {}

    PavError Develop() {
        // The source may need twice the output's width, and it is this width that the picture has
        // to cover.
        if (!HasSomethingToMirror() || sourceWidth_ > geometry_.x.pictureSize) {
            return kPavError_InvalidParameter;
        }
        context_.color.Configure(frame_, settings_, plan_);
        if (plan_.distortion) {
            DevelopWithDistortion();
        } else {
            DevelopInOneSweep();
        }
        // The rows of `validRect` that the picture does not reach are written as zeros.
        WriteZeroRows(sink_, OutputRows().Size(), frame_.block.validRect);
        return kPavError_None;
    }

private:
    bool HasSomethingToMirror() const {
        // Split RGB mirrors rows alone, so its columns are not tested. The mosaic is mirrored both
        // ways, and an empty or reversed extent fails here as well.
        if (plan_.splitRgb) return geometry_.y.pictureSize >= 2;
        return geometry_.x.readable.Size() >= 2 && geometry_.y.readable.Size() >= 2;
    }

    // The rows of `validRect` that the picture fills, which are only half where halved rows stay so.
    Extent OutputRows() const {
        const PavRect& valid = frame_.block.validRect;
        const int pictureRows = geometry_.y.pictureSize * (plan_.resize == StdResize::kExpandRows2x ? 2 : 1);
        const auto first = static_cast<int>(valid.y);
        // The limits keep the extent from turning negative. With 540 picture rows, a `validRect`
        // from row 8 and 1072 high gives rows 8 to 540, or 8 to 1080 when expanded.
        return {first, std::clamp(pictureRows, first, first + static_cast<int>(valid.height))};
    }

    // Deals the rows out in strips, one at a time to whichever worker is free, so that no core waits for
    // the slowest. A worker makes its passes once and takes every strip through them.
    void ForEachStrip(Extent rows, FunctionRef<void(RowPool&, const StripQueue&)> sweep) const {
        std::atomic<int> next = rows.first;
        // A height of 0 would never move `next` on, and the loop below would not end.
        const int height = std::max(context_.stripRows, 1);
        const auto strips = [&](FunctionRef<void(Extent)> each) {
            // Taking a strip is one atomic step, so no two workers get the same rows. Rows 10 to
            // 100 in strips of 32 start at 10, 42 and 74; the next take yields 106 and ends the
            // loop.
            for (int top = 0; (top = next.fetch_add(height)) < rows.end;) {
                each({top, std::min(top + height, rows.end)});
            }
        };
        // The workers use `next` and `strips` from this stack frame, so the call must not return
        // before they are done.
        context_.pool.Run([&](int worker) {
            RowPool& pool = context_.rowPools[worker];
            // This gives up the rows of the worker's previous sweep, so nothing that a later sweep
            // reads may live in a row pool.
            pool.Reset();
            sweep(pool, strips);
        });
    }

    // The passes up to the distortion, in the plan's order.
    void WithSource(Extent columns, RowPool& pool, SourceUser use) const {
        // The source lives on this stack frame, hence the callback: `use` must not keep a
        // reference to it.
        if (plan_.splitRgb) {
            StdSplitRgb source(input_, RgbInputRowStep(frame_), columns.Size(), pool);
            use(source);
            return;
        }
        const MosaicWindow window(input_, geometry_, preprocess_, plan_.reductions, pool);
        StdDemosaic source(window, geometry_, settings_, plan_, frame_.block.cfaPattern, columns, pool);
        use(source);
    }

    // The passes after the distortion.
    void WriteRows(StdRowSource& source, RowPool& pool, const StripQueue& strips) const {
        StdOutputRows output(source, settings_, context_.color, plan_.resize, width_, pool,
                             sink_.TakesCurves());
        const int top = OutputRows().first;
        strips([&](Extent rows) {
            // The sink counts its rows from the first one written. Within a strip `y` rises by
            // one, which is the cheapest order for the source.
            for (int y = rows.first; y < rows.end; ++y) sink_.WriteRow(y - top, output.Row(y));
        });
    }

    void DevelopInOneSweep() const {
        ForEachStrip(OutputRows(), [&](RowPool& pool, const StripQueue& strips) {
            WithSource({0, sourceWidth_}, pool,
                       [&](StdRowSource& source) { WriteRows(source, pool, strips); });
        });
    }

    void DevelopWithDistortion() const {
        const DistortedPlanes planes(geometry_, context_.distortedPlanes);
        // The distortion may need rows from other strips, so the planes have to be complete before
        // the second sweep begins.
        ForEachStrip(planes.Rows(), [&](RowPool& pool, const StripQueue& strips) {
            WithSource(planes.Columns(), pool, [&](StdRowSource& source) {
                strips([&](Extent rows) {
                    for (int y = rows.first; y < rows.end; ++y) source.FillRow(y, planes.Row(y));
                });
            });
        });
        ForEachStrip(OutputRows(), [&](RowPool& pool, const StripQueue& strips) {
            StdDistortion source(frame_, geometry_, planes, sourceWidth_);
            WriteRows(source, pool, strips);
        });
    }

    StdChainContext& context_;
    const PavFrameRecord& frame_;
    const RawMosaic& input_;
    const RgbRowSink& sink_;
    StdGeometry geometry_;
    StdSettings settings_;
    StdChainPlan plan_;
    StdPreprocessBayer preprocess_;
    int width_;
    int sourceWidth_;
};

}  // namespace

PavError RunStandardChain(StdChainContext& context, const PavFrameRecord& frame, const RawMosaic& input,
                          const RgbRowSink& sink) {
    // The averaging comes before StdRun, which takes the number of mosaic rows from the mosaic it
    // is given.
    const bool averaged = HalvesRows(frame) && AveragesLinePairs(frame.resParam);
    const RawMosaic mosaic = averaged ? WithAveragedLinePairs(input, context.averagedMosaic) : input;
    return StdRun(context, frame, mosaic, sink).Develop();
}

}  // namespace pav
