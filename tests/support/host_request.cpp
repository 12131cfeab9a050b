/*
 * Turns a frame description and a mosaic of 16-bit samples into the header, data and parameter
 * records of a request. The format picks the header writer, and the data type decides whether the
 * samples are packed, encoded or passed as plain bytes. Header and data come first because the
 * padding depends on their joint size; the parameter records then start from defaults and take the
 * frame's values on top.
 */
#include "support/host_request.h"

#include <cstring>

#include "codec.h"
#include "core/raw_packing.h"
#include "support/movie_header_writer.h"
#include "support/single_frame_writer.h"

namespace pav::test {
namespace {

// The mosaic must hold MosaicWidth() times StoredHeight() samples. Its rows are shorter than the
// stored ones by the skip columns, so they are copied one by one and the skipped samples stay
// zero.
Bytes PackedData(const FrameDescription& frame, std::span<const uint16_t> mosaic) {
    std::vector<uint16_t> stored(size_t{frame.StoredWidth()} * frame.StoredHeight());
    for (size_t y = 0; y < frame.StoredHeight(); ++y) {
        std::copy_n(&mosaic[y * frame.MosaicWidth()], frame.MosaicWidth(), &stored[y * frame.StoredWidth()]);
    }
    Bytes data(2 * stored.size());
    uint32_t written = 0;
    PackRawSamples(stored, data, frame.StoredWidth(), frame.StoredHeight(), frame.bitsPerSample, written);
    data.resize(written);
    return data;
}

Bytes FrameData(const FrameDescription& frame, std::span<const uint16_t> mosaic, PavDataType type) {
    if (type == kPavDataType_TEV) return PackedData(frame, mosaic);
    if (type == kPavDataType_PAVCompressed)
        return codec::EncodeMosaic(mosaic, frame.MosaicWidth(), frame.StoredHeight());
    // Plain samples keep the byte order of the machine that runs this.
    const auto* bytes = reinterpret_cast<const uint8_t*>(mosaic.data());
    return {bytes, bytes + mosaic.size_bytes()};
}

Bytes FrameHeader(const FrameDescription& frame, PavDataType type, PavFormatId format) {
    if (format == kPavFormat_MovieFrame) return WriteMovieHeader(frame);
    return WriteSingleFrameFile(frame, type == kPavDataType_PAVCompressed ? WriteCodecBox(frame) : Bytes{});
}

}  // namespace

HostRequest MakeRequest(const FrameDescription& frame, std::span<const uint16_t> mosaic,
                        PavDataType inDataType) {
    const bool log = frame.variant == FrameVariant::kLog;
    return MakeRequest(frame, mosaic, inDataType, log ? kPavFormat_SingleFrame : kPavFormat_MovieFrame);
}

HostRequest MakeRequest(const FrameDescription& frame, std::span<const uint16_t> mosaic,
                        PavDataType inDataType, PavFormatId format) {
    HostRequest request = {FrameHeader(frame, inDataType, format), FrameData(frame, mosaic, inDataType)};
    if (inDataType == kPavDataType_TEV &&
        request.header.size() + request.data.size() < kSmallestPackedFileSize) {
        // Zeros fill the gap: behind a header of 1000 bytes, the data grows to 3058712.
        request.data.resize(kSmallestPackedFileSize - request.header.size());
    }

    PavDevParam devParam{};
    SetDefaultParamRecords(&devParam, &request.resParam);
    // Only the tagPavDevParamV10 part of the defaults is kept, so recordSize has to be that of the
    // stored type.
    request.devParam = static_cast<const tagPavDevParamV10&>(devParam);
    request.devParam.recordSize = sizeof request.devParam;
    request.devParam.recordVersion = kPavDevParamVersion4;
    request.devParam.recordKind = format;
    // A kRaw frame also gets the Log2 curve here.
    request.devParam.outGamma =
        frame.gamma == FrameGamma::kOrsanLog ? kPavGamma_OrsanLog : kPavGamma_OrsanLog2;

    request.resParam.recordSize = sizeof request.resParam;
    request.resParam.recordVersion = kPavResParamVersion4;
    request.resParam.recordKind = format;
    request.resParam.debayerSetting = kPavDebayer_Standard;
    request.resParam.crop = {0, 0, frame.imageWidth, frame.imageHeight};
    request.resParam.inDataType = inDataType;
    return request;
}

}  // namespace pav::test
