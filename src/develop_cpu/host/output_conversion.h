#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "core/frame_record.h"
#include "develop_cpu/common/row_sink.h"
#include "develop_cpu/host/row_packers.h"

namespace pav {

/// Whether the frame's layout can be written into `output`: kPavError_InvalidParameter for an unknown layout
/// and for ACES rows with a wider pitch, kPavError_OutOfMemory when `output` is less than
/// `OutputBytes(frame)`.
PavError CheckOutput(const PavFrameRecord& frame, std::span<const uint8_t> output);

/// Packs the rows of a picture of `outWidth` x `outRows` straight into the caller's layout: at its place in
/// the output frame, dimmed outside the frame guide, with black to its left and right.
///
///     PAV_TRY(CheckOutput(frame, output));
///     const OutputRowSink sink(frame, output);
///     PAV_TRY(DevelopOnCpu(frame, input, sink));
///     sink.WriteBorderRows();
class OutputRowSink final : public RgbRowSink {
public:
    /// `CheckOutput` must have passed. Writes nothing yet.
    OutputRowSink(const PavFrameRecord& frame, std::span<uint8_t> output);

    void WriteRow(int y, const ConstRgbRow& row) const override;

    /// Fills the rows above and below the picture with black.
    void WriteBorderRows() const;

private:
    std::span<uint8_t> StartRow(int y) const;
    void PackBlack(std::span<uint8_t> row, int x0, int x1) const;

    std::span<uint8_t> output_;
    size_t rowBytes_;
    size_t stride_;
    int width_;
    int height_;
    EdgeRect picture_;   // where there are source pixels to show; x1 and y1 are exclusive
    EdgeRect undimmed_;  // the part of it inside the guide
    RowPacker pack_;
    OutputConversionParams plain_;
    OutputConversionParams dimmed_;
    OutputConversionParams border_;
    std::vector<uint16_t> black_;
};

/// Takes a developed image of `outWidth` x `outRows` to the caller's layout. Fails as `CheckOutput` does.
PavError ConvertHalfOutput(const PavFrameRecord& frame, std::span<const uint16_t> source,
                           std::span<uint8_t> output);

}  // namespace pav
