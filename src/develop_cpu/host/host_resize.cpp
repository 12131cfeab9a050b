/*
 * Scales a developed image to the frame's output size. Both images are measured against the frame
 * first, then each axis is described by its source length, destination length and filter, and the
 * frame's settings choose between the cubic library resize and the two-pass resize.
 */
#include "develop_cpu/host/host_resize.h"

#include "core/error.h"
#include "develop_cpu/host/resize_library.h"
#include "develop_cpu/host/two_pass_resize.h"

namespace pav {
namespace {

// A lens squeeze counts only while no downscale is set; with one, the debayer setting alone
// decides.
bool UsesResizeLibrary(const PavResParam& resParam) {
    const bool desqueezeOnly =
        resParam.lensSqueeze != kPavLensSqueeze_None && resParam.downscale == kPavDownscaleNone;
    return desqueezeOnly || resParam.debayerSetting == kPavDebayer_Standard;
}

PavError CubicResize(std::span<const uint16_t> source, const ResizeAxis& across, const ResizeAxis& down,
                     std::span<uint16_t> destination, WorkerPool& pool) {
    // The library takes row steps in bytes: three 16-bit samples make 6, so rows of 1920 pixels
    // are 11520 bytes apart. The filters of the two axes are not used here.
    constexpr int kPixelBytes = 3 * sizeof(uint16_t);
    const ResizeResult result =
        ResizeLibResize({reinterpret_cast<const uint8_t*>(source.data()), across.source, down.source,
                         across.source * kPixelBytes},
                        {.channels = 3, .bits = 16},
                        {reinterpret_cast<uint8_t*>(destination.data()), across.destination, down.destination,
                         across.destination * kPixelBytes},
                        Interpolation::kCubic, pool);
    if (result == ResizeResult::kDone) return kPavError_None;
    return Fail(kPavError_Internal, "The resize library could not resize %d x %d pixels to %d x %d (%d).",
                across.source, down.source, across.destination, down.destination, static_cast<int>(result));
}

bool Holds(std::span<const uint16_t> image, size_t samples) {
    // Refusing zero samples also keeps zero lengths out of the resizers, where the ratio of the
    // sizes is a division.
    return samples > 0 && image.size() >= samples;
}

}  // namespace

PavError HostResize16(const PavFrameRecord& frame, std::span<const uint16_t> source,
                      std::span<uint16_t> destination, WorkerPool& pool) {
    const PavDevelopBlock& block = frame.block;
    if (!Holds(source, DevelopedSamples(block)) || !Holds(destination, ResizedSamples(block))) {
        return kPavError_Internal;
    }
    const ResizeAxis across = {static_cast<int>(block.validRect.width), static_cast<int>(block.outWidth),
                               block.resizeFilterH};
    const ResizeAxis down = {static_cast<int>(block.validRect.height), static_cast<int>(block.outRows),
                             block.resizeFilterV};
    if (UsesResizeLibrary(frame.resParam)) return CubicResize(source, across, down, destination, pool);
    TwoPassResize(source, across, down, destination, pool);
    return kPavError_None;
}

}  // namespace pav
