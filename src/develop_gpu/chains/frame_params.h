#pragma once

#include "core/frame_record.h"
#include "develop_gpu/chains/kernel_records.h"

namespace pav {

// What the kernels of both chains are told of a frame.

bool IsRgbInput(const PavFrameRecord& frame);
bool IsDebayeredOutput(const PavFrameRecord& frame);

/// Whether the input holds the sensor's own transfer. RGB input is log-coded, whatever was recorded.
bool IsRawTransfer(const PavFrameRecord& frame);

/// Whether the input's samples are linear, and so need no input curve.
bool IsLinearInput(const PavFrameRecord& frame);

bool CorrectsDistortion(const PavDevelopBlock& block);

/// The gain that stands for 1 in a raw frame; never 0.
uint32_t ReferenceGain(const PavDevelopBlock& block);

kernel::RawInput RawInputOf(const PavFrameRecord& frame);

/// Without `byControlPoints`, only a shading table makes up for the lens's fall-off.
kernel::SensorParams SensorParamsOf(const PavFrameRecord& frame, bool byControlPoints);

/// A raw frame has no gains here: a chain that has yet to apply them sets them.
kernel::ColorParams ColorParamsOf(const PavFrameRecord& frame);

/// Red, the mean of the greens, and blue.
template <class T>
std::array<T, 3> ByColor(const std::array<T, 4>& sites) {
    return {sites[kR], static_cast<T>((int64_t{sites[kG1]} + sites[kG2]) / 2), sites[kB]};
}

/// The picture that `validRect` takes from (`sourceX`, `sourceY`) on, as the caller or the host wants it.
kernel::OutputFormat OutputFormatOf(const PavFrameRecord& frame, int sourceX, int sourceY);

}  // namespace pav
