#pragma once

#include "core/frame_record.h"
#include "develop_cpu/common/frame_traits.h"
#include "develop_cpu/common/gains.h"
#include "develop_gpu/chains/kernel_records.h"

namespace pav {

// What the kernels of both chains are told of a frame.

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
    return {sites[kR], static_cast<T>(GreenOf(sites)), sites[kB]};
}

/// The picture that `validRect` takes from (`sourceX`, `sourceY`) on, as the caller or the host wants it.
kernel::OutputFormat OutputFormatOf(const PavFrameRecord& frame, int sourceX, int sourceY);

}  // namespace pav
