/*
 * Decides whether a frame's described size and layout can be worked on, with every sum and product
 * taken in 64 bits. CheckSensorDescription judges pattern and depth first, then asks
 * CheckImageInFrame for the position, while CheckFrameFitsBuffers compares sample counts with the
 * fixed buffers and CheckInputHoldsFrame compares bytes with the input. Nothing here changes the
 * frame record, so a check sees just the fields that were filled in before it ran.
 */
#include "sdk/prepare/frame_limits.h"

#include <algorithm>

#include "core/error.h"
#include "sdk/prepare/codes.h"
#include "sdk/prepare/prepare_frame.h"

namespace pav {
namespace {

constexpr uint64_t kMaxPlaneSamples = kPlaneBufferBytes / sizeof(uint16_t);
constexpr uint64_t kMaxDecodedSamples = kFrameBufferBytes / sizeof(uint16_t);

// A resize at most doubles the three developed planes, so the resized image needs no check of its own.
static_assert(2 * 3 * kPlaneBufferBytes <= kFrameBufferBytes);

// Developers scale linear samples up to 14 bits, and the log curves have 10.
bool HasUsableDepth(const PavDevelopBlock& block) {
    // A log-coded frame with 12 bits is refused, although the same depth passes as raw.
    if (block.gammaType != kPavGamma_Raw) return block.bitsPerSample == 10;
    return block.bitsPerSample >= 8 && block.bitsPerSample <= 14;
}

// The length is 64-bit, so the sum cannot wrap. A strip of 50, a margin of 100 and a picture of
// 4000 need a room of 4150. Negative strips or margins would make the sum look smaller, so they
// are refused first.
bool RunFits(int32_t strip, int32_t margin, int64_t length, int64_t room) {
    return strip >= 0 && margin >= 0 && length + strip + margin <= room;
}

bool ImageLiesInFrame(ImageSize image, const PavFrameRecord& frame) {
    const PavDevelopBlock& block = frame.block;
    // A half-height frame stores one row for two of the picture, so 2160 picture rows take up
    // 1080.
    const uint32_t storedRows = block.halfHeight ? image.height / 2 : image.height;
    // frameWidth includes the skipped columns, which hold no picture, so they are taken off the
    // room. The difference is signed and fails the test if it falls below 0.
    return RunFits(block.periphWidth, block.marginLeft, image.width,
                   int64_t{frame.frameWidth} - block.skipColumns) &&
           RunFits(block.periphHeight, block.marginTop, storedRows, frame.frameHeight);
}

// The developers work on the crop with the left and the top margin on both of its sides.
uint64_t DevelopedPlaneSamples(const PavDevelopBlock& block) {
    return ImageSize{block.scaledRect.width + 2 * block.marginLeft, block.devSize[1] + 2 * block.marginTop}
        .Area();
}

}  // namespace

PavError CheckSensorDescription(ImageSize image, const PavFrameRecord& frame) {
    const PavDevelopBlock& block = frame.block;
    // A range test, which counts on kCfaBGGR being the greatest of the pattern codes.
    if (block.cfaPattern > kCfaBGGR) return Refuse("bayerPattern(%d) is unknown.", block.cfaPattern);
    if (!HasUsableDepth(block)) return Refuse("bayerBitPerSample(%d) is unknown.", block.bitsPerSample);
    PAV_TRY(CheckImageInFrame(image, frame));
    // Narrower than the raw range above: 14 bits pass there, but end here as not supported when
    // the input is of this type.
    if (frame.resParam.inDataType == kPavDataType_TEV && !IsAnyOf(block.bitsPerSample, {10, 12})) {
        return Fail(kPavError_NotSupported,
                    "When PavResParam::inDataType = %x, bayerBitPerSample(%d) is not supported.",
                    frame.resParam.inDataType, block.bitsPerSample);
    }
    return kPavError_None;
}

PavError CheckImageInFrame(ImageSize image, const PavFrameRecord& frame) {
    if (ImageLiesInFrame(image, frame)) return kPavError_None;
    return Refuse("The image area lies outside the frame(%u x %u).", frame.frameWidth, frame.frameHeight);
}

PavError CheckFrameFitsBuffers(const PavFrameRecord& frame) {
    const uint32_t factor = DecodeFactor(frame.resParam);
    // Each side is rounded up by itself: 4097 columns at factor 2 decode to 2049.
    const uint64_t mosaic =
        DivideRoundingUp(frame.frameWidth, factor) * DivideRoundingUp(frame.frameHeight, factor);
    // For development the mosaic and a developed plane must each fit one plane buffer. Otherwise
    // the decoded mosaic may take the whole frame buffer.
    const bool fits = frame.block.develop
                          ? std::max(mosaic, DevelopedPlaneSamples(frame.block)) <= kMaxPlaneSamples
                          : mosaic <= kMaxDecodedSamples;
    return fits ? kPavError_None
                : Refuse("The frame(%u x %u) is too large.", frame.frameWidth, frame.frameHeight);
}

PavError CheckInputHoldsFrame(const PavFrameRecord& frame, uint32_t inHeaderSize) {
    // The size formula holds for uncompressed input, so decompressed input skips it. The
    // subtraction relies on dataOffset being no greater than inDataSize.
    if (frame.block.decompressedInput ||
        UncompressedInputBytes(frame) <= frame.inDataSize - frame.dataOffset) {
        return kPavError_None;
    }
    return RefuseInputSize(frame.inDataSize, inHeaderSize);
}

}  // namespace pav
