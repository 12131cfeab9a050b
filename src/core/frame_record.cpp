#include "core/frame_record.h"

#include "core/raw_packing.h"

namespace pav {

uint64_t UncompressedInputBytes(const PavFrameRecord& frame) {
    const PavDevelopBlock& block = frame.block;
    if (frame.resParam.inDataType == kPavDataType_RGBDebayered) {
        // Rows are as wide as the crop, and those above this device's band are passed over.
        const uint64_t rows = uint64_t{block.srcRect.y} - block.scaledRect.y + block.srcRect.height;
        return GetOutputBufferSize(16, 3, block.srcRect.width) * rows;
    }
    const uint32_t factor = DecodeFactor(frame.resParam);
    const uint64_t samples = uint64_t{frame.frameWidth / factor} * (frame.frameHeight / factor);
    const bool packed = frame.resParam.inDataType == kPavDataType_TEV;
    return packed ? PackedRawBytes(samples, block.bitsPerSample) : samples * sizeof(uint16_t);
}

}  // namespace pav
