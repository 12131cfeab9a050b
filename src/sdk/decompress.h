#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "core/frame_record.h"
#include "core/worker_pool.h"
#include "platform/lazy_buffer.h"
#include "sdk/decoder_library.h"

namespace pav {

/// The tiles of a frame are the four planes of its colour filter, and each has a worker of its own.
inline constexpr uint32_t kTilesPerFrame = 4;

/// One compressed frame on its way through the decoder.
///
/// A step that fails closes the handle and is remembered, and the steps after it do nothing. The failure is
/// worded only by `Report`, so a frame that fails early in the queue disturbs no other frame's message.
class Decompression {
public:
    /// `frame` and `data` must stay as they are until the handle is released.
    void CreateDecodeHandle(const PavFrameRecord& frame, std::span<const uint8_t> data);
    void DecodeParts(WorkerPool& decodePool);

    /// For development: the mosaic as 16-bit samples, at the start of `buffer`, in rows of the stored width
    /// divided by the decode factor. Rows to spare may follow.
    void GetDecodedData(WorkerPool& copyPool, LazyBuffer& buffer);

    /// For the caller: raw samples in the frame's output type, of the stored size divided by the decode
    /// factor. Packed ones, and a mosaic that must be closed up, pass through `scratch`.
    void GetDecodedData(WorkerPool& copyPool, LazyBuffer& scratch, std::span<uint8_t> output,
                        uint32_t& written);

    void ReleaseDecodeHandle();

    /// The first failure, with its message in the last-error text.
    PavError Report() const;
    bool Failed() const { return result_ != kPavError_None; }

    /// Forgets the frame, wherever it stands.
    void Reset();

private:
    struct Mosaic {
        uint32_t width = 0;
        uint32_t height = 0;

        bool operator==(const Mosaic&) const = default;
        size_t Bytes() const { return size_t{width} * height * sizeof(uint16_t); }
    };

    void Step(const char* failureMessage, FunctionRef<PavError()> step);
    PavError MeasureMosaic(Mosaic& mosaic) const;
    PavError CopyMosaic(WorkerPool& copyPool, const Mosaic& mosaic, std::span<uint8_t> destination) const;
    Mosaic ClosedUp() const;
    void ExplainRefusal(DecodeHandle::Refusal refusal, uint32_t dataBytes);
    [[gnu::format(printf, 2, 3)]] void Explain(const char* format, ...);
    void CloseUpRows(const Mosaic& decoded, std::span<uint8_t> bytes) const;

    const PavFrameRecord* frame_ = nullptr;
    DecodeHandle handle_;
    PavError result_ = kPavError_None;
    const char* message_ = nullptr;
    std::array<char, 96> reason_{};  ///< words that follow the message, or nothing
};

}  // namespace pav
