#pragma once

#include <cstdint>
#include <span>

#include "core/develop_block.h"
#include "core/worker_pool.h"

namespace pav {

/// One axis of a resize.
struct ResizeAxis {
    int source = 0;  ///< pixels, at least 1
    int destination = 0;
    ResizeFilter lowPass{};
};

/// Resizes a developed image, first along its rows and then along its columns, with an eight-tap
/// piecewise-cubic interpolator. An axis that shrinks to less than 0.8 first goes through its low-pass
/// filter, which doubles it; one that keeps its length is copied. Each step is truncated to 16 bits. Each
/// worker of `pool` makes one band of rows, which it carries through both passes.
void TwoPassResize(std::span<const uint16_t> source, const ResizeAxis& across, const ResizeAxis& down,
                   std::span<uint16_t> destination, WorkerPool& pool);

}  // namespace pav
