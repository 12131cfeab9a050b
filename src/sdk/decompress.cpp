#include "sdk/decompress.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "core/bands.h"
#include "core/error.h"
#include "core/raw_packing.h"
#include "sdk/library.h"

namespace pav {
namespace {

constexpr const char* kGetDataFailed = "Failed to get decompressed data.";

PavError DecoderResult(bool succeeded) {
    return succeeded ? kPavError_None : kPavError_Internal;
}

// A decoder rounds each side of a reduced plane up to whole cells, which can add up to two samples to a
// side of the mosaic beyond the stored side divided by the factor.
bool HoldsReducedSide(uint64_t decoded, uint32_t stored, uint32_t factor) {
    return decoded >= stored / factor && decoded * factor < uint64_t{stored} + 2 * factor;
}

}  // namespace

void Decompression::CreateDecodeHandle(const PavFrameRecord& frame, std::span<const uint8_t> data) {
    Reset();
    frame_ = &frame;
    Step("Failed to initialize a decompress handle.", [&] {
        const CodecParams& params = frame.block.codecParams;
        if (params[kCodecTileCount] > kTilesPerFrame) {
            Explain(" The frame has %u tiles, and no more than %u are decoded.", params[kCodecTileCount],
                    kTilesPerFrame);
            return kPavError_Internal;
        }
        const DecodeHandle::Refusal refusal =
            handle_.Open(Library().decoder, params, DecodeFactor(frame.resParam), data);
        ExplainRefusal(refusal, static_cast<uint32_t>(data.size()));
        return DecoderResult(refusal == DecodeHandle::Refusal::kNone);
    });
}

void Decompression::DecodeParts(WorkerPool& decodePool) {
    Step("Failed to decompress.", [&] {
        std::atomic<bool> succeeded = true;
        const auto decodePartJob = [&](size_t tile) {
            if (!handle_.DecodeTile(static_cast<uint32_t>(tile))) succeeded = false;
        };
        decodePool.ForEach(frame_->block.codecParams[kCodecTileCount], decodePartJob);
        return DecoderResult(succeeded);
    });
}

void Decompression::GetDecodedData(WorkerPool& copyPool, LazyBuffer& buffer) {
    Step(kGetDataFailed, [&] {
        Mosaic mosaic;
        PAV_TRY(MeasureMosaic(mosaic));
        const std::span<uint8_t> bytes = buffer.Use(mosaic.Bytes());
        PAV_TRY(CopyMosaic(copyPool, mosaic, bytes));
        CloseUpRows(mosaic, bytes);
        return kPavError_None;
    });
}

void Decompression::GetDecodedData(WorkerPool& copyPool, LazyBuffer& scratch, std::span<uint8_t> output,
                                   uint32_t& written) {
    Step(kGetDataFailed, [&] {
        Mosaic decoded;
        PAV_TRY(MeasureMosaic(decoded));
        const Mosaic mosaic = ClosedUp();
        if (frame_->resParam.outDataType == kPavDataType_TEV) {
            const std::span<uint8_t> samples = scratch.Use(decoded.Bytes());
            PAV_TRY(CopyMosaic(copyPool, decoded, samples));
            CloseUpRows(decoded, samples);
            return PackRawSamples(scratch.Use<uint16_t>(mosaic.Bytes() / sizeof(uint16_t)), output,
                                  mosaic.width, mosaic.height, frame_->block.codecParams[kCodecBitDepth],
                                  written);
        }
        if (mosaic.Bytes() > output.size()) return FailOutputTooSmall(mosaic.Bytes(), written);
        if (mosaic == decoded) {
            PAV_TRY(CopyMosaic(copyPool, decoded, output));
        } else {
            const std::span<uint8_t> samples = scratch.Use(decoded.Bytes());
            PAV_TRY(CopyMosaic(copyPool, decoded, samples));
            CloseUpRows(decoded, samples);
            std::memcpy(output.data(), samples.data(), mosaic.Bytes());
        }
        written = static_cast<uint32_t>(mosaic.Bytes());
        return kPavError_None;
    });
    // The message that names the size needed is the more useful one.
    if (written > output.size()) message_ = nullptr;
}

void Decompression::ReleaseDecodeHandle() {
    Step("Failed to release a decompress handle.", [&] { return DecoderResult(handle_.Close()); });
}

// A frame that the decoder refuses is told apart from one that never reached it.
void Decompression::ExplainRefusal(DecodeHandle::Refusal refusal, uint32_t dataBytes) {
    const CodecParams& params = frame_->block.codecParams;
    switch (refusal) {
    case DecodeHandle::Refusal::kNone: break;
    case DecodeHandle::Refusal::kNoDecoder: Explain(" The decompressing library is not loaded."); break;
    case DecodeHandle::Refusal::kOpen:
        Explain(" The decoder refused a frame of %u x %u samples.", params[kCodecWidth],
                params[kCodecHeight]);
        break;
    case DecodeHandle::Refusal::kSetData:
        Explain(" The decoder refused the frame's %u bytes of data.", dataBytes);
        break;
    case DecodeHandle::Refusal::kStart:
        Explain(" The decoder cannot reduce the frame by %u.", DecodeFactor(frame_->resParam));
        break;
    }
}

void Decompression::Explain(const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(reason_.data(), reason_.size(), format, arguments);
    va_end(arguments);
}

PavError Decompression::Report() const {
    return message_ != nullptr ? Fail(result_, "%s%s", message_, reason_.data()) : result_;
}

void Decompression::Reset() {
    handle_.Close();
    result_ = kPavError_None;
    message_ = nullptr;
    reason_.front() = '\0';
}

void Decompression::Step(const char* failureMessage, FunctionRef<PavError()> step) {
    if (Failed()) return;
    result_ = Guarded(step);
    if (Failed()) {
        message_ = failureMessage;
        handle_.Close();
    }
}

// The decoder's word is held against the header's, by which every later step finds its rows. A reduced
// frame may come with a column or a row, or two, to spare.
PavError Decompression::MeasureMosaic(Mosaic& mosaic) const {
    uint32_t planeWidth = 0;
    uint32_t planeHeight = 0;
    PAV_TRY(DecoderResult(handle_.PlaneInfo(planeWidth, planeHeight)));

    const uint32_t factor = DecodeFactor(frame_->resParam);
    const uint64_t width = 2 * uint64_t{planeWidth};
    const uint64_t height = 2 * uint64_t{planeHeight};
    const bool asDescribed = frame_->block.codecParams[kCodecTileCount] == kTilesPerFrame &&
                             HoldsReducedSide(width, frame_->frameWidth, factor) &&
                             HoldsReducedSide(height, frame_->frameHeight, factor);
    mosaic = {static_cast<uint32_t>(width), static_cast<uint32_t>(height)};
    return DecoderResult(asDescribed && mosaic.Bytes() > 0 && mosaic.Bytes() <= kFrameBufferBytes);
}

// The developers and the host take the stored size divided by the factor, as the size query gives it, so
// columns and rows to spare are dropped. `MeasureMosaic` saw that the decoder delivers at least as much.
Decompression::Mosaic Decompression::ClosedUp() const {
    const uint32_t factor = DecodeFactor(frame_->resParam);
    return {frame_->frameWidth / factor, frame_->frameHeight / factor};
}

void Decompression::CloseUpRows(const Mosaic& decoded, std::span<uint8_t> bytes) const {
    const Mosaic mosaic = ClosedUp();
    const size_t rowBytes = size_t{mosaic.width} * sizeof(uint16_t);
    const size_t decodedRowBytes = size_t{decoded.width} * sizeof(uint16_t);
    if (rowBytes == decodedRowBytes) return;
    // Each row moves towards the start, onto bytes that have already been moved.
    for (size_t y = 1; y < mosaic.height; ++y) {
        std::memmove(&bytes[y * rowBytes], &bytes[y * decodedRowBytes], rowBytes);
    }
}

PavError Decompression::CopyMosaic(WorkerPool& copyPool, const Mosaic& mosaic,
                                   std::span<uint8_t> destination) const {
    // The decoder counts in pairs of mosaic rows.
    const size_t rowBytes = 2 * size_t{mosaic.width} * sizeof(uint16_t);
    std::atomic<bool> succeeded = true;
    const auto readDecodedRowsJob = [&](const BandJob& band) {
        const uint32_t rows = band.endRow - band.firstRow;
        const std::span<uint8_t> bytes = destination.subspan(band.firstRow * rowBytes, rows * rowBytes);
        if (rows > 0 && !handle_.CopyRows(band.firstRow, rows, bytes)) succeeded = false;
    };
    DispatchBands(copyPool, readDecodedRowsJob, {.height = static_cast<int>(mosaic.height / 2)});
    return DecoderResult(succeeded);
}

}  // namespace pav
