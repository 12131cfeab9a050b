/*
 * Sizes the input that a frame's development reads, from the crop, decode level and sample packing
 * in its record.
 */
#include "core/frame_record.h"

#include "core/raw_packing.h"

namespace pav {

uint32_t RgbInputRowStep(const PavFrameRecord& frame) {
    const PavRect& crop = frame.block.scaledRect;
    const uint64_t storedBytes = GetOutputBufferSize(16, 3, crop.width) * crop.height;
    // `dataOffset` never exceeds `inDataSize`, so the unsigned difference cannot wrap.
    return frame.block.halfHeight && (frame.inDataSize - frame.dataOffset) / 2 >= storedBytes ? 2 : 1;
}

uint64_t UncompressedInputBytes(const PavFrameRecord& frame) {
    const PavDevelopBlock& block = frame.block;
    if (frame.resParam.inDataType == kPavDataType_RGBDebayered) {
        // The whole crop: the distortion step may read any row of it, whichever band a device delivers.
        return GetOutputBufferSize(16, 3, block.srcRect.width) * block.scaledRect.height *
               RgbInputRowStep(frame);
    }
    const uint32_t factor = DecodeFactor(frame.resParam);
    // Each side is divided before the product: at factor 2, a width of 4095 counts as 2047
    // columns.
    const uint64_t samples = uint64_t{frame.frameWidth / factor} * (frame.frameHeight / factor);
    const bool packed = frame.resParam.inDataType == kPavDataType_TEV;
    return packed ? PackedRawBytes(samples, block.bitsPerSample) : samples * sizeof(uint16_t);
}

}  // namespace pav
