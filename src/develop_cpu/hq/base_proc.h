#pragma once

#include "core/worker_pool.h"
#include "develop_cpu/common/row_sink.h"
#include "develop_cpu/hq/area.h"
#include "develop_cpu/hq/work_plane.h"

namespace pav {

/// The buffers in which one worker takes a strip of rows through the steps.
///
/// Steps address them by the coordinates of the stored frame, so no step pads, shifts or crops a buffer; only
/// the two resize steps change what a coordinate means. Beyond the readout area lies its mirror image.
struct PavHQProcContext {
    WorkPlane input;        ///< the mosaic
    PlaneTriple planes;     ///< red, green and blue; scratch for the steps on luma and chroma
    PlaneTriple work;       ///< luma and the two signed chroma planes
    WorkPlane edgeBuffer;   ///< the signed detail signal
    FloatPlane scaledLuma;  ///< luma over the exposure's headroom, for the edge detection

    RgbRow PlanesAt(int x, int y) {
        return {planes[kRed].At(x, y), planes[kGreen].At(x, y), planes[kBlue].At(x, y)};
    }
};

/// A step of the high-quality chain, made for one frame.
///
/// A step has no border cases: it says which samples it reads, and the steps before it supply them all. A
/// sample's value therefore depends on its position alone, however the frame is cut into strips.
class PavHQBaseProc {
public:
    virtual ~PavHQBaseProc() = default;

    /// The area that the earlier steps must have finished before this one can finish `area`.
    virtual Area Needs(const Area& area) const { return area; }

    /// Finishes `area`. Called from several threads at a time, each with a context of its own.
    virtual void Run(PavHQProcContext& context, const Area& area) const = 0;
};

/// A step that reaches too far to work within a strip. The earlier steps first run over all that it reads,
/// which it keeps in planes of its own; its `Run` then starts each strip of the later steps from those.
class PavHQWholeFrameProc : public PavHQBaseProc {
public:
    /// Makes room for the step's input and returns that area. Every later `Run` stays within `wanted`.
    virtual Area Begin(const Area& wanted) = 0;

    /// Keeps one finished strip of the input. Called from several threads at a time.
    virtual void Collect(const PavHQProcContext& context, const Area& strip) = 0;

    /// Work on the whole input, between the last `Collect` and the first `Run`.
    virtual void Process(WorkerPool& /*pool*/) {}
};

}  // namespace pav
