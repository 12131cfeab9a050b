#pragma once

#include "develop_cpu/std/chain_plan.h"
#include "develop_cpu/std/color.h"
#include "develop_cpu/std/row_source.h"

namespace pav {

/// One worker's last passes: detail, colour and the resize that gives a half-height frame its shape back.
class StdOutputRows {
public:
    /// How many columns the source must give for output rows of `width` pixels.
    static int SourceWidth(StdResize resize, int width);

    /// The first three arguments must outlive this object. `leaveLastCurve` lets the rows come with the
    /// colour's last curve still to apply, where nothing comes after it.
    StdOutputRows(StdRowSource& source, const StdSettings& settings, const StdColor& color, StdResize resize,
                  int width, RowPool& pool, bool leaveLastCurve);

    /// Row `y` of the output, valid until the next call.
    ConstRgbRow Row(int y);

private:
    void Develop(int y, const RgbRow& out);
    ConstRgbRow StdExpandRows2x(int y);
    ConstRgbRow StdDecimateColumns(int y);

    StdRowSource& source_;
    const StdSettings& settings_;
    const StdColor& color_;
    StdResize resize_;
    int width_;
    CurveRef lastCurve_;  ///< that the rows leave to the sink
    InterpolatedRow interpolated_;
    RgbRow out_;
    RowRing<RgbRow, 4> developed_;  ///< for the expansion only
};

}  // namespace pav
