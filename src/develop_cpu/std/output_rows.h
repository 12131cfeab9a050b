#pragma once

#include "develop_cpu/std/colour.h"
#include "develop_cpu/std/geometry.h"
#include "develop_cpu/std/row_source.h"

namespace pav {

/// One worker's last passes: detail, colour and the resize that gives a half-height frame its shape back.
class StdOutputRows {
public:
    /// How many columns the source must give for output rows of `width` pixels.
    static int SourceWidth(StdResize resize, int width);

    /// The first three arguments must outlive this object.
    StdOutputRows(StdRowSource& source, const StdSettings& settings, const StdColour& colour,
                  StdResize resize, int width, RowPool& pool);

    /// Row `y` of the output, valid until the next call.
    RgbRow Row(int y);

private:
    void Develop(int y, const RgbRuns& out);
    RgbRow StdExpandRows2x(int y);

    StdRowSource& source_;
    const StdSettings& settings_;
    const StdColour& colour_;
    StdResize resize_;
    int width_;
    InterpolatedRow interpolated_;
    RgbRuns out_;
    RowRing<RgbRuns, 4> developed_;  ///< for the expansion only
};

}  // namespace pav
