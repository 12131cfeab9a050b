/*
 * Writes a 16-bit picture into the caller's frame in the caller's layout, with dimming outside the
 * guide and black around the picture. Construction of the sink settles where the picture lies,
 * which packer fits and three sets of parameters: plain, dimmed and border. Rows can then be
 * written independently, each padded left and right, and the border rows complete the frame.
 * CheckOutput has to pass before a sink is built, since the sink itself tests neither the layout
 * nor the buffer size.
 */
#include "develop_cpu/host/output_conversion.h"

#include <algorithm>

#include "core/bands.h"
#include "core/error.h"
#include "develop_cpu/host/developed_image.h"
#include "develop_cpu/tuning_library.h"

namespace pav {
namespace {

// Shifted down, this gives 16 at 8 bits and 64 at 10 bits.
constexpr uint16_t kBlack = 0x1010;
// At 12 bits kBlack would give 4112 >> 4 = 257; this gives exactly 256.
constexpr uint16_t kBlack12Bit = 256 << 4;
constexpr uint16_t kBlackAces = 1028;

bool IsAces(const OutputLayout& layout) {
    return layout.SampleSequence == kPavSequence_AcesHalfPlanar;
}

uint16_t BlackCode(const OutputLayout& layout) {
    if (IsAces(layout)) return kBlackAces;
    return layout.bitsPerSample == 12 ? kBlack12Bit : kBlack;
}

// The part of `rect` inside `bounds`; an empty result still lies inside them.
EdgeRect Clip(const EdgeRect& rect, const EdgeRect& bounds) {
    const int x0 = std::clamp(rect.x0, bounds.x0, bounds.x1);
    const int y0 = std::clamp(rect.y0, bounds.y0, bounds.y1);
    // The far edges are clamped from the near edges already found, so they cannot fall before
    // them: 100 to 200 within 0 to 50 becomes 50 to 50.
    return {x0, std::clamp(rect.x1, x0, bounds.x1), y0, std::clamp(rect.y1, y0, bounds.y1)};
}

// The guide codes fix the picture's rows whatever the crop, so `imageRect` may reach beyond the source.
EdgeRect PictureRect(const PavFrameRecord& frame) {
    const PavDevelopBlock& block = frame.block;
    const EdgeRect whole = {0, static_cast<int>(frame.outWidth), 0, static_cast<int>(frame.outHeight)};
    const EdgeRect image = Clip(block.imageRect, whole);
    // The picture gets no more columns and rows than the developed image has, so a row is not read
    // past its end when the image rectangle is larger.
    return Clip({image.x0, image.x0 + static_cast<int>(block.outWidth), image.y0,
                 image.y0 + static_cast<int>(block.outRows)},
                image);
}

EdgeRect UndimmedRect(const PavDevelopBlock& block, const EdgeRect& picture) {
    if (block.cropMode == kCropModeNone) return picture;
    const EdgeRect& guide = block.markerRect;
    // The guide's own first column and row count as outside: a guide from 10 to 90 leaves columns
    // 11 to 89 undimmed.
    return Clip({guide.x0 + 1, guide.x1, guide.y0 + 1, guide.y1}, picture);
}

OutputConversionParams PictureParams(const PavFrameRecord& frame) {
    // The shift drops the low bits that the layout has no room for: 8 at 8 bits, 6 at 10 bits, 0
    // at 16 bits.
    OutputConversionParams params = {.shift = 16 - static_cast<int>(frame.layout.bitsPerSample)};
    if (IsAces(frame.layout)) {
        std::array<double, 9> matrix = SelectAcesInputMatrix(frame);
        ReadTuningProperty(TuningProperty::kAcesMatrix, matrix.data());
        std::copy(matrix.begin(), matrix.end(), params.acesMatrix.begin());
        params.linearScale = LinearScaleOf(frame.block.gammaType, frame.block.dynamicRange);
    }
    return params;
}

}  // namespace

PavError CheckOutput(const PavFrameRecord& frame, std::span<const uint8_t> output) {
    // The layout is judged before the size, so an unknown layout gives kPavError_InvalidParameter
    // even when the buffer is also too short.
    if (FindRowPacker(frame.layout) == nullptr) return kPavError_InvalidParameter;
    if (IsAces(frame.layout) && OutputStride(frame) > OutputRowBytes(frame)) {
        return kPavError_InvalidParameter;
    }
    return output.size() < OutputBytes(frame) ? kPavError_OutOfMemory : kPavError_None;
}

// Members are initialised in the order of their declaration, and this relies on it: `undimmed_`
// reads `picture_`, and the dimmed and border parameters copy `plain_`. Keep that order in the
// class.
OutputRowSink::OutputRowSink(const PavFrameRecord& frame, std::span<uint8_t> output)
    : output_(output),
      rowBytes_(OutputRowBytes(frame)),
      stride_(OutputStride(frame)),
      width_(static_cast<int>(frame.outWidth)),
      height_(static_cast<int>(frame.outHeight)),
      picture_(PictureRect(frame)),
      undimmed_(UndimmedRect(frame.block, picture_)),
      pack_(FindRowPacker(frame.layout)),
      plain_(PictureParams(frame)),
      dimmed_(plain_),
      border_(plain_),
      black_(frame.outWidth, BlackCode(frame.layout)) {
    // One more bit of shift halves the code: full white at 8 bits becomes 65535 >> 9 = 127 instead
    // of 255.
    ++dimmed_.shift;
    border_.alpha = kBlack;
    // The ACES border's code is black only on OrsanLog's scale; the others get no light at all.
    if (frame.block.gammaType != kPavGamma_OrsanLog) border_.linearScale.peak = 0;
}

// `y` counts from the top of the picture, not of the output. Rows below the picture's end are
// dropped. A call changes no member and writes only its own output row, so bands on several
// threads can share one sink.
void OutputRowSink::WriteRow(int y, const ConstRgbRow& row) const {
    const int outY = picture_.y0 + y;
    if (outY >= picture_.y1) return;
    const std::span<uint8_t> out = StartRow(outY);
    const auto pack = [&](const OutputConversionParams& params, int x0, int x1) {
        // Columns are given in output terms and turned into source columns here: with the picture
        // at 100, output column 130 reads source column 30. Empty stretches are skipped, so an
        // undimmed part that touches the picture's edge needs no special case.
        if (x0 < x1) pack_(row.From(x0 - picture_.x0), params, {out, x0, x1 - x0});
    };

    PackBlack(out, 0, picture_.x0);
    if (outY >= undimmed_.y0 && outY < undimmed_.y1) {
        pack(dimmed_, picture_.x0, undimmed_.x0);
        pack(plain_, undimmed_.x0, undimmed_.x1);
        pack(dimmed_, undimmed_.x1, picture_.x1);
    } else {
        pack(dimmed_, picture_.x0, picture_.x1);
    }
    PackBlack(out, picture_.x1, width_);
}

void OutputRowSink::WriteBorderRows() const {
    for (int y = 0; y < picture_.y0; ++y) PackBlack(StartRow(y), 0, width_);
    for (int y = picture_.y1; y < height_; ++y) PackBlack(StartRow(y), 0, width_);
}

// A 12-bit row ends with up to three bytes that no pixel reaches, so every row starts with those cleared.
std::span<uint8_t> OutputRowSink::StartRow(int y) const {
    const std::span<uint8_t> row = output_.subspan(y * stride_, rowBytes_);
    std::fill_n(row.rbegin(), std::min<size_t>(3, row.size()), 0);
    return row;
}

void OutputRowSink::PackBlack(std::span<uint8_t> row, int x0, int x1) const {
    // Black goes through the layout's own packer, with one row serving as all three channels. That
    // row is as wide as the output, so it covers the longest border.
    if (x0 < x1) pack_({black_.data(), black_.data(), black_.data()}, border_, {row, x0, x1 - x0});
}

PavError ConvertHalfOutput(const PavFrameRecord& frame, std::span<const uint16_t> source,
                           std::span<uint8_t> output) {
    PAV_TRY(CheckOutput(frame, output));
    const auto width = static_cast<int>(frame.block.outWidth);
    const auto rows = static_cast<int>(frame.block.outRows);
    // The product starts from a size_t, so it is not computed in int, where a large picture could
    // overflow.
    if (source.size() < size_t{3} * width * rows) return kPavError_Internal;

    const OutputRowSink sink(frame, output);
    const auto convertOutputRows = [&](const BandJob& band) {
        DeliverRows(source, width, band.firstRow, band.endRow, sink);
    };
    // Bands cover picture rows only, and no two of them share an output row. The rows above and
    // below follow in a single call.
    RunBandsOnThreads(convertOutputRows, {.width = width, .height = rows});
    sink.WriteBorderRows();
    return kPavError_None;
}

}  // namespace pav
