#include "develop_cpu/std/output_rows.h"

#include "core/vectorize.h"
#include "develop_cpu/common/plane.h"
#include "develop_cpu/common/saturate.h"

namespace pav {
namespace {

void StdDecimateColumns(const uint16_t* in, uint16_t* __restrict out, ptrdiff_t count) {
    for (ptrdiff_t x = 0; x < count; ++x) out[x] = in[2 * x];
}

void MidwayRow(const uint16_t* a, const uint16_t* b, const uint16_t* c, const uint16_t* d,
               uint16_t* __restrict out, int count) {
    for (int x = 0; x < count; ++x) out[x] = TruncateWithin(Midway(a[x], b[x], c[x], d[x]), 0, UINT16_MAX);
}

}  // namespace

int StdOutputRows::SourceWidth(StdResize resize, int width) {
    return resize == StdResize::kDecimateColumns ? 2 * width : width;
}

StdOutputRows::StdOutputRows(StdRowSource& source, const StdSettings& settings, const StdColor& color,
                             StdResize resize, int width, RowPool& pool)
    : source_(source),
      settings_(settings),
      color_(color),
      resize_(resize),
      width_(width),
      interpolated_(InterpolatedRow::TakeFrom(pool, SourceWidth(resize, width))),
      out_(pool.TakeRgb(SourceWidth(resize, width))),
      developed_([&] { return resize == StdResize::kExpandRows2x ? pool.TakeRgb(width) : RgbRow{}; }) {}

ConstRgbRow StdOutputRows::Row(int y) {
    if (resize_ == StdResize::kExpandRows2x) return StdExpandRows2x(y);
    if (resize_ == StdResize::kNone) {
        Develop(y, out_);
        return out_;
    }
    // The colour passes treat each pixel alone, so the columns may as well go before them.
    source_.FillRow(y, interpolated_);
    StdColorDetail(interpolated_, settings_, out_, 2 * width_);
    const RgbRow& halved = interpolated_.smooth;
    for (size_t channel = 0; channel < 3; ++channel) {
        Vectorized<StdDecimateColumns>(out_.Channels()[channel], halved.Channels()[channel], width_);
    }
    color_.Apply(halved, width_);
    return halved;
}

void StdOutputRows::Develop(int y, const RgbRow& out) {
    source_.FillRow(y, interpolated_);
    StdColorDetail(interpolated_, settings_, out, width_);
    color_.Apply(out, width_);
}

ConstRgbRow StdOutputRows::StdExpandRows2x(int y) {
    const auto row = [&](int dy) {
        return developed_.Get(y / 2 + dy, [&](int at, const RgbRow& out) { Develop(at, out); });
    };
    if (y % 2 == 0) return row(0);
    const std::array rows = {row(-1).Channels(), row(0).Channels(), row(1).Channels(), row(2).Channels()};
    for (size_t channel = 0; channel < 3; ++channel) {
        Vectorized<MidwayRow>(rows[0][channel], rows[1][channel], rows[2][channel], rows[3][channel],
                              out_.Channels()[channel], width_);
    }
    return out_;
}

}  // namespace pav
