#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>

#include "core/develop_block.h"
#include "core/params.h"

namespace pav {

/// The capacity of a context's buffers for a decoded frame or a developed image.
inline constexpr size_t kFrameBufferBytes = 580'000'000;

/// The capacity of a buffer for one plane of 16-bit samples, or for a compressed frame.
inline constexpr size_t kPlaneBufferBytes = 72'000'000;

/// The pixel layout that the caller asks for.
struct OutputLayout {
    uint32_t bitsPerSample = 0;
    uint32_t samplesPerPixel = 0;
    uint32_t rowPitch = 0;  ///< bytes; rows are packed when it is less than a row
    uint32_t SampleSequence = 0;
};

/// One frame as one device context sees it.
struct PavFrameRecord {
    const void* inData = nullptr;  ///< host memory or a device buffer, as `resParam.inBufferType` says
    uint32_t inDataSize = 0;
    uint32_t dataOffset = 0;  ///< of the raw data inside `inData`; never beyond `inDataSize`
    uint32_t frameWidth = 0;  ///< of the stored frame at the full decode level, `skipColumns` included
    uint32_t frameHeight = 0;
    uint32_t outWidth = 0;  ///< of this context's share of the output
    uint32_t outHeight = 0;
    OutputLayout layout;
    PavDevParam devParam{};
    PavResParam resParam{};
    std::optional<uint32_t> latchedColorTemp;  ///< the context's, when this frame was prepared
    PavDevelopBlock block;
};

/// The bytes of `count` packed pixels: 12-bit rows end on a word, and three 10-bit samples fill one.
/// `bits` is 8, 10, 12 or 16.
constexpr uint64_t GetOutputBufferSize(uint32_t bits, uint32_t samples, uint32_t count) {
    const uint64_t n = uint64_t{samples} * count;
    return bits == 12 ? (n * 12 / 8 + 3) / 4 * 4 : n * 4 / (32 / bits);
}

/// The bytes of one packed output row.
constexpr uint64_t OutputRowBytes(const PavFrameRecord& frame) {
    return GetOutputBufferSize(frame.layout.bitsPerSample, frame.layout.samplesPerPixel, frame.outWidth);
}

/// The distance between output rows. Only host memory follows the caller's pitch.
constexpr uint64_t OutputStride(const PavFrameRecord& frame) {
    const bool onHost = frame.resParam.outBufferType == kPavBufferType_CPU;
    return std::max<uint64_t>(OutputRowBytes(frame), onHost ? frame.layout.rowPitch : 0);
}

/// The bytes of the record's share of the output.
constexpr uint64_t OutputBytes(const PavFrameRecord& frame) {
    return OutputStride(frame) * frame.outHeight;
}

/// The samples of the developed image: `validRect` as rows of 16-bit R, G, B triplets, without gaps.
constexpr size_t DevelopedSamples(const PavDevelopBlock& block) {
    return size_t{block.validRect.width} * block.validRect.height * 3;
}

/// Rows of debayered input per developed row. The debayered output of a half-height frame has its full height
/// back, with the stored rows as the even ones: input that is large enough for that gives 2, all other 1.
uint32_t RgbInputRowStep(const PavFrameRecord& frame);

/// The bytes of uncompressed input that a developer reads; for compressed input, of the decoded frame.
uint64_t UncompressedInputBytes(const PavFrameRecord& frame);

}  // namespace pav
