/*
 * Takes soft colour and sharp green from a row source, adds the detail, applies the colour and
 * resizes, one output row per call. Without a resize, Row develops straight into `out_`. Expansion
 * keeps developed rows in a ring and interpolates the missing ones, while decimation drops every
 * second column between the detail and the colour passes. The buffers are reused from call to
 * call, so a caller has to finish with a row before asking for the next.
 */
#include "develop_cpu/std/output_rows.h"

#include "core/vectorize.h"
#include "develop_cpu/common/row_functions.h"

namespace pav {

// The constructor sizes its buffers by this too, so the source's columns and the buffers agree.
int StdOutputRows::SourceWidth(StdResize resize, int width) {
    return resize == StdResize::kDecimateColumns ? 2 * width : width;
}

StdOutputRows::StdOutputRows(StdRowSource& source, const StdSettings& settings, const StdColor& color,
                             StdResize resize, int width, RowPool& pool, bool leaveLastCurve)
    : source_(source),
      settings_(settings),
      color_(color),
      resize_(resize),
      width_(width),
      lastCurve_(leaveLastCurve && resize == StdResize::kNone ? color.LastCurve() : CurveRef{}),
      interpolated_(InterpolatedRow::TakeFrom(pool, SourceWidth(resize, width))),
      out_(pool.TakeRgb(SourceWidth(resize, width))),
      developed_([&] { return resize == StdResize::kExpandRows2x ? pool.TakeRgb(width) : RgbRow{}; }) {}

ConstRgbRow StdOutputRows::Row(int y) {
    if (resize_ == StdResize::kExpandRows2x) return StdExpandRows2x(y);
    if (resize_ == StdResize::kDecimateColumns) return StdDecimateColumns(y);
    Develop(y, out_);
    return {out_.red, out_.green, out_.blue, lastCurve_.values};
}

void StdOutputRows::Develop(int y, const RgbRow& out) {
    source_.FillRow(y, interpolated_);
    // The flag has to match the curve that Row hands out: a curve applied here and again by the
    // sink would count twice.
    color_.ApplyWithDetail(interpolated_, settings_, out, width_, static_cast<bool>(lastCurve_));
}

ConstRgbRow StdOutputRows::StdExpandRows2x(int y) {
    const auto row = [&](int dy) {
        return developed_.Get(y / 2 + dy, [&](int at, const RgbRow& out) { Develop(at, out); });
    };
    // Even rows are developed rows as they are. Row 5 lies midway between rows 2 and 3 and is made
    // from rows 1 to 4, which is why the ring holds four. Row 1 asks for row -1, which the source
    // mirrors.
    if (y % 2 == 0) return row(0);
    const std::array rows = {row(-1).Channels(), row(0).Channels(), row(1).Channels(), row(2).Channels()};
    for (size_t channel = 0; channel < 3; ++channel) {
        Vectorized<MidwayRow<uint16_t>>(rows[0][channel], rows[1][channel], rows[2][channel],
                                        rows[3][channel], 0, UINT16_MAX, out_.Channels()[channel], width_);
    }
    return out_;
}

// The colour passes treat each pixel alone, so the columns may as well go before them.
ConstRgbRow StdOutputRows::StdDecimateColumns(int y) {
    source_.FillRow(y, interpolated_);
    StdColorDetail(interpolated_, settings_, out_, 2 * width_);
    // The detail pass has finished with the soft planes, so they can take the halved row. The next
    // FillRow overwrites it.
    const RgbRow& halved = interpolated_.smooth;
    for (size_t channel = 0; channel < 3; ++channel) {
        Vectorized<EvenColumnsRow>(out_.Channels()[channel], halved.Channels()[channel], width_);
    }
    color_.Apply(halved, width_);
    return halved;
}

}  // namespace pav
