#pragma once

#include <vector>

#include "core/frame_record.h"
#include "core/worker_pool.h"
#include "develop_cpu/common/raw_mosaic.h"
#include "develop_cpu/common/row_pool.h"
#include "develop_cpu/common/row_sink.h"
#include "develop_cpu/std/color.h"
#include "platform/lazy_buffer.h"

namespace pav {

inline constexpr int kStdStripRows = 32;

/// What the standard chain keeps from frame to frame: memory, but nothing that shows in a picture.
struct StdChainContext {
    explicit StdChainContext(WorkerPool& workers) : pool(workers), rowPools(workers.WorkerCount()) {}

    WorkerPool& pool;
    std::vector<RowPool> rowPools;  ///< one for each worker
    /// How many rows a worker takes at a time. The rows above and below a strip that the filters read are
    /// made again for it, which costs more in lower strips; higher ones leave the last workers less to share.
    int stripRows = kStdStripRows;
    StdColor color;
    LazyBuffer averagedMosaic{kPlaneBufferBytes};
    LazyBuffer distortedPlanes{kFrameBufferBytes};
};

/// The fast chain. Each worker takes one strip of output rows after another from the input to the sink,
/// through the passes that `PlanStdChain` lists in their order:
///
///     StdSplitRgb, or StdPreprocessBayer, StdReduceBayer2x, StdMirrorPad    split_rgb.h, mosaic_window.h
///     the interpolation filters                                            demosaic.h
///     StdDistortion                                                        distortion.h, whole planes
///     StdColorDetail, StdRecipe or StdPack, the resize                     output_rows.h, color.h
///
/// The detail is given inside the matrix pass, and a sink that `TakesCurves()` gets the rows before their
/// last curve, which its packers look up.
///
/// `input` is the mosaic as it was recorded, or the debayered `srcRect` with three samples per pixel.
/// kPavError_InvalidParameter for a crop that misses the mosaic.
PavError RunStandardChain(StdChainContext& context, const PavFrameRecord& frame, const RawMosaic& input,
                          const RgbRowSink& sink);

}  // namespace pav
