/*
 * Brings a picture into the caller's buffer by one of two ways: conversion from 16-bit triplets,
 * with a resize before it if the frame asks for one, or a plain copy of rows whose bytes are
 * already final.
 */
#include "develop_cpu/host/host_finishing.h"

#include <algorithm>

#include "core/bands.h"
#include "core/error.h"
#include "develop_cpu/host/host_resize.h"
#include "develop_cpu/host/output_conversion.h"

namespace pav {

PavError FinishOnHost(const PavFrameRecord& frame, std::span<const uint16_t> developed, LazyBuffer& resized,
                      std::span<uint8_t> output, WorkerPool& pool) {
    if (!frame.block.hostResize) return ConvertHalfOutput(frame, developed, output);
    // `resized` is asked for memory only on this path.
    const std::span<uint16_t> picture = resized.Use<uint16_t>(ResizedSamples(frame.block));
    PAV_TRY(HostResize16(frame, developed, picture, pool));
    return ConvertHalfOutput(frame, picture, output);
}

void CopyPackedRows(const PavFrameRecord& frame, std::span<const uint8_t> packed, std::span<uint8_t> output) {
    const size_t rowBytes = OutputRowBytes(frame);
    const size_t stride = OutputStride(frame);
    const auto copyRows = [&](const BandJob& band) {
        for (int y = band.firstRow; y < band.endRow; ++y) {
            // Only `rowBytes` of each output row are written; bytes from there to `stride` keep
            // what they held.
            std::copy_n(packed.data() + y * rowBytes, rowBytes, output.data() + y * stride);
        }
    };
    RunBandsOnThreads(copyRows, {.height = static_cast<int>(frame.outHeight)});
}

}  // namespace pav
