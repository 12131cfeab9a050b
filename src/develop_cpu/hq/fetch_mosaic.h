#pragma once

#include "core/frame_record.h"
#include "develop_cpu/common/raw_mosaic.h"
#include "develop_cpu/hq/base_proc.h"
#include "develop_cpu/hq/raw_correction.h"

namespace pav {

/// The first step: reads and corrects the mosaic. Around the readout area it puts that area's mirror image,
/// the outermost sample not repeated, so that every site keeps its colour.
class PavHQ_FetchMosaic : public PavHQBaseProc {
public:
    /// `window` is the readout area, which lies inside `mosaic` and is not empty. See `RawCorrection` for
    /// the other two.
    PavHQ_FetchMosaic(const PavFrameRecord& frame, const RawMosaic& mosaic, const Area& window,
                      RawCorrection::Cache& tables, std::span<const uint16_t> foldCurve)
        : mosaic_(mosaic), window_(window), correction_(frame, mosaic, tables, foldCurve) {}

    bool FoldsCurve() const { return correction_.FoldsCurve(); }

    void Run(PavHQProcContext& context, const Area& area) const override;

private:
    void MirrorBorderColumns(WorkPlane& input, int y) const;

    RawMosaic mosaic_;
    Area window_;
    RawCorrection correction_;
};

}  // namespace pav
